#pragma once
// What the kernel holds as a terminal's line settings, read with termios2 so that rates such
// as 250000 baud show as they are.

struct TermiosProbe {
    bool ok = false;
    bool customRate = false;  // the rate is given as a number, not as one of the fixed codes
    unsigned int outputRate = 0;
    unsigned int inputRate = 0;
    int dataBits = 0;
    bool twoStopBits = false;
    bool parity = false;
};

TermiosProbe probeTermios(int fd);
