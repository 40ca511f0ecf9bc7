#include "support/SimLink.h"

#include <QLoggingCategory>

namespace lanewise::testing {

SimLinkTest::SimLinkTest() {
    setWaitClock(&clock);
    transport.configure(kCommandLine);
    // RTS on, as the connection step leaves it: the pod answers its link check only then.
    transport.setRts(true);
    EXPECT_EQ(transport.open(), TransportStatus::Ok);
    start_ = clock.nowMicros();
}

SimLinkTest::~SimLinkTest() {
    setWaitClock(nullptr);
}

void SimLinkTest::buildFrame(quint8 code, std::initializer_list<quint32> words) {
    link.initialise_command();
    link.add_command_byte(code);
    for (const quint32 w : words) {
        link.add_word(w);
    }
    link.add_CRC();
}

QByteArray SimLinkTest::frameBytes() const {
    return QByteArray(reinterpret_cast<const char*>(state.command.data()), state.command_ptr);
}

}  // namespace lanewise::testing
