#pragma once
// What a thread keeps for the life of the application, let go as the application ends.
//
// The application's thread keeps things in caches of its own (shaped texts, fonts) that hold
// the application's fonts. A font that outlives the application points into its font
// database, freed by then, when it goes at the thread's end. So a keeper arms its forgetting
// each time it keeps something: on the application's thread, the first time in an
// application, the forgetting is set to run as that application ends, and the next
// application arms it again; on another thread, whose caches go at its own end while the
// application lives, arming does nothing. Once settled, arming is one flag read.
//
// A keeper is a thread_local beside the cache it empties; its forgetting empties the calling
// thread's cache, which as the application ends is the application's thread's.

namespace lanewise {

class ForgetAtAppEnd {
public:
    using Forget = void (*)();
    explicit constexpr ForgetAtAppEnd(Forget forget) : forget_(forget) {}
    ~ForgetAtAppEnd();
    ForgetAtAppEnd(const ForgetAtAppEnd&) = delete;
    ForgetAtAppEnd& operator=(const ForgetAtAppEnd&) = delete;

    void arm() {
        if (!settled_) {
            settle();
        }
    }

private:
    void settle();
    static void forgetAll();

    Forget forget_;
    bool settled_ = false;  // armed on the application's thread, or found on another
    bool armed_ = false;
};

}  // namespace lanewise
