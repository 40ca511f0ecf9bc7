#pragma once
// The Diagnostics window, "Heart Rate Pod Diagnostics": the report and three buttons, the
// self-test (PodDiagnostics), the boot loader and application reload (BootLoader, enabled only
// in boot-loader update mode) and the watch refresh (WatchRefresh, never shown). The window
// only shows: the steps are the diagnostics' core steps on the pod's link, writing into this
// window's report.
//
// One operation runs at a time: the steps hold the link, so a click that comes while any of
// them, or another command on the link, is under way is refused. Closing the window during a
// run ends the run at its next step; the window stays until the run has returned.

#include "device/DeviceLink.h"
#include "diagnostics/Reload.h"
#include "diagnostics/RunReport.h"
#include "platform/SingleInstance.h"
#include "platform/WindowGuard.h"

#include <QString>
#include <QWidget>

class QPushButton;
class QTextEdit;

namespace lanewise {

// What the window works on.
struct DiagnosticsPart {
    DeviceLink& link;
    // Boot-loader update mode, read once when the window opens.
    bool BootLoaderBoolean = false;
    // The data folder, whose sub-folder "BootLoader" holds the images.
    QString dataFolder;
    // The guard of the window that owns the link, held while a run uses it; may be null.
    WindowGuard* owner = nullptr;
};

class Diagnostics : public QWidget,
                    private diagnostics::RunReport,
                    private diagnostics::ReloadHost {
    Q_OBJECT
public:
    explicit Diagnostics(DiagnosticsPart part);
    ~Diagnostics() override;

    // The open window, or a new one made and opened; shown and brought to the front.
    static Diagnostics* open(const DiagnosticsPart& part);
    // The open window, or nullptr.
    static Diagnostics* find();
    // Closes the open window, if there is one.
    static void closeOpen();

    const WindowGuard& windowGuard() const { return guard_; }

    // The report as its writers see it: lines end in CR LF.
    QString report() const { return text(); }
    // The image file the last load read.
    QString f;

    QTextEdit* TextArea1;
    QPushButton* WatchRefresh;
    QPushButton* PodDiagnostics;
    QPushButton* BootLoader;

    void Event_Open();
    void WatchRefresh_Action();
    void PodDiagnostics_Action();
    void BootLoader_Action();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    static SingleInstance<Diagnostics>& instance();
    // Runs one of the buttons' steps, holding this window and the link's owner meanwhile.
    void run(const std::function<void()>& step);

    // RunReport
    QString text() const override;
    void setText(const QString& text) override;
    bool closing() const override { return guard_.isClosing(); }

    // ReloadHost
    void setImageFile(const QString& path) override { f = path; }
    FirmwareProgress loadProgress() override;
    QString loadText(const FirmwareLoadResult& result) override;
    void noUpgrade() override;

    DiagnosticsPart part_;
    WindowGuard guard_{this};
};

}  // namespace lanewise
