#pragma once
// The Export submenu stays disabled for the life of the object, so that no second export starts
// while one waits on the service. Any window that offers setExportEnabled can hold it.

namespace lanewise::exports {

template <typename Window>
class ExportMenuOff {
public:
    explicit ExportMenuOff(Window& window) : window_(window) { window_.setExportEnabled(false); }
    ~ExportMenuOff() { window_.setExportEnabled(true); }
    ExportMenuOff(const ExportMenuOff&) = delete;
    ExportMenuOff& operator=(const ExportMenuOff&) = delete;

private:
    Window& window_;
};

}  // namespace lanewise::exports
