#include "platform/MappedFile.h"

#include <sys/mman.h>
#include <unistd.h>
#include <array>
#include <atomic>
#include <csignal>
#include <cstdint>
#include <mutex>

namespace lanewise {

namespace {

// The mappings alive, for the bus-error handler: it may only read atomics.
struct Slot {
    enum State { Free, Taken, Live };
    std::atomic<int> state{Free};
    std::atomic<std::uintptr_t> begin{0};
    std::atomic<std::uintptr_t> end{0};  // of the mapping's last page
    std::atomic<bool> cut{false};
};
static_assert(std::atomic<std::uintptr_t>::is_always_lock_free);

constexpr std::size_t kSlots = 64;
std::array<Slot, kSlots> liveMappings;
std::uintptr_t pageBytes = 4096;
struct sigaction earlier {};

// A bus error in a mapping of ours is a read past the end of a file cut shorter: the
// mapping's pages from there on become zero pages and the read goes on. Any other is
// handed to whoever handled bus errors before, or ends the program as it would have.
void onBusError(int signal, siginfo_t* info, void* context) {
    const auto at = reinterpret_cast<std::uintptr_t>(info->si_addr);
    for (Slot& slot : liveMappings) {
        if (slot.state.load(std::memory_order_acquire) != Slot::Live) {
            continue;
        }
        const std::uintptr_t begin = slot.begin.load(std::memory_order_relaxed);
        const std::uintptr_t end = slot.end.load(std::memory_order_relaxed);
        if (at < begin || at >= end) {
            continue;
        }
        const std::uintptr_t page = at & ~(pageBytes - 1);
        void* zeros = ::mmap(reinterpret_cast<void*>(page), end - page, PROT_READ,
                             MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
        if (zeros != MAP_FAILED) {
            slot.cut.store(true, std::memory_order_relaxed);
            return;
        }
        break;
    }
    if (earlier.sa_flags & SA_SIGINFO) {
        if (earlier.sa_sigaction) {
            earlier.sa_sigaction(signal, info, context);
            return;
        }
    } else if (earlier.sa_handler != SIG_DFL && earlier.sa_handler != SIG_IGN) {
        earlier.sa_handler(signal);
        return;
    }
    // The default: the signal comes again once this handler returns, and ends the program.
    struct sigaction plain {};
    plain.sa_handler = SIG_DFL;
    sigemptyset(&plain.sa_mask);
    ::sigaction(SIGBUS, &plain, nullptr);
    ::raise(signal);
}

bool guardInstalled() {
    static const bool installed = [] {
        const long page = ::sysconf(_SC_PAGESIZE);
        if (page > 0) {
            pageBytes = static_cast<std::uintptr_t>(page);
        }
        struct sigaction action {};
        action.sa_sigaction = onBusError;
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        return ::sigaction(SIGBUS, &action, &earlier) == 0;
    }();
    return installed;
}

int takeSlot() {
    for (std::size_t i = 0; i < kSlots; ++i) {
        int free = Slot::Free;
        if (liveMappings[i].state.compare_exchange_strong(free, Slot::Taken)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace

MappedFile::MappedFile(const QFile& file, qint64 size) {
    if (size <= 0 || file.handle() < 0 || !guardInstalled()) {
        return;
    }
    const int slot = takeSlot();
    if (slot < 0) {
        return;
    }
    void* at =
        ::mmap(nullptr, static_cast<std::size_t>(size), PROT_READ, MAP_PRIVATE, file.handle(), 0);
    Slot& s = liveMappings[static_cast<std::size_t>(slot)];
    if (at == MAP_FAILED) {
        s.state.store(Slot::Free, std::memory_order_release);
        return;
    }
    const auto begin = reinterpret_cast<std::uintptr_t>(at);
    s.begin.store(begin, std::memory_order_relaxed);
    s.end.store((begin + static_cast<std::uintptr_t>(size) + pageBytes - 1) & ~(pageBytes - 1),
                std::memory_order_relaxed);
    s.cut.store(false, std::memory_order_relaxed);
    s.state.store(Slot::Live, std::memory_order_release);
    at_ = static_cast<const char*>(at);
    size_ = static_cast<qsizetype>(size);
    slot_ = slot;
}

MappedFile::~MappedFile() {
    if (!at_) {
        return;
    }
    // Out of the handler's sight before the addresses can be another mapping's.
    Slot& s = liveMappings[static_cast<std::size_t>(slot_)];
    s.state.store(Slot::Taken, std::memory_order_release);
    ::munmap(const_cast<char*>(at_), static_cast<std::size_t>(size_));
    s.begin.store(0, std::memory_order_relaxed);
    s.end.store(0, std::memory_order_relaxed);
    s.state.store(Slot::Free, std::memory_order_release);
}

bool MappedFile::cutShort() const {
    return at_ && liveMappings[static_cast<std::size_t>(slot_)].cut.load(std::memory_order_relaxed);
}

void MappedFile::release(QByteArrayView part) const {
    // Bytes outside the mapping are not its own to let go.
    if (!at_ || part.isEmpty() || part.data() < at_ || part.data() + part.size() > at_ + size_) {
        return;
    }
    const auto from =
        (reinterpret_cast<std::uintptr_t>(part.data()) + pageBytes - 1) & ~(pageBytes - 1);
    const auto to =
        (reinterpret_cast<std::uintptr_t>(part.data()) + static_cast<std::uintptr_t>(part.size())) &
        ~(pageBytes - 1);
    if (from < to) {
        ::madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
    }
}

}  // namespace lanewise
