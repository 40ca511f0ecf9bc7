#pragma once
// The process's memory as the kernel counts it, for the benchmarks that measure memory.

#include <cstring>
#include <fstream>
#include <string>

namespace lanewise::bench {

// A figure of /proc/<process>/status in kB, this process's unless another is named: "VmHWM:"
// the peak resident size, "VmRSS:" the size now; -1 where the file does not give it.
inline long statusKb(const char* field, const std::string& process = "self") {
    std::ifstream status("/proc/" + process + "/status");
    std::string line;
    const std::size_t length = std::strlen(field);
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0) {
            return std::stol(line.substr(length));
        }
    }
    return -1;
}

}  // namespace lanewise::bench
