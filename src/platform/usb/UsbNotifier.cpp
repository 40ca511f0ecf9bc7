/*
 * Makes the program's USB notifier, from the factory that was set or, without one, from udev.
 */
#include "platform/usb/UsbNotifier.h"

#include "platform/usb/UdevUsbNotifier.h"

namespace lanewise {

namespace {
UsbNotifierFactory& factory() {
    static UsbNotifierFactory f;
    return f;
}
}  // namespace

// Setting an empty function brings the udev notifier back.
void setUsbNotifierFactory(UsbNotifierFactory f) {
    factory() = std::move(f);
}

std::unique_ptr<UsbNotifier> createUsbNotifier(QObject* parent) {
    if (factory()) {
        return factory()(parent);
    }
    return std::make_unique<UdevUsbNotifier>(parent);
}

}  // namespace lanewise
