#pragma once
// The main window: the hub of the program's shared state, opened in a fixed order, laid out
// again on resize and restore, and leaving the pod safe when it closes. At most one is open;
// everything reaches it through current() and showWindow().

#include <QMainWindow>

namespace lanewise {

class MenuBarView;

class Window1 : public QMainWindow {
    Q_OBJECT
public:
    Window1();
    ~Window1() override;

    // The open main window, or nullptr. A window that is closing counts as gone.
    static Window1* current();
    // The open main window, or a new one that is not shown yet.
    static Window1* instance();
    // Shows the main window, creating it when none is open; a new one runs its open event
    // before this returns.
    static Window1* showWindow();
    // Closes the open main window, if there is one.
    static void closeWindow();

    bool isClosing() const { return closing_; }

    MenuBarView* menuBarView() const { return menuBar_; }

    void Event_Open();
    void Event_Close();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Holds the window while its own handlers run, so that a close inside one of their
    // waits does not delete it under them.
    class Busy {
    public:
        explicit Busy(Window1* w);
        ~Busy();
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;

    private:
        Window1* w_;
    };

    void closeLanguageWindows();
    void languageChosen(const QString& caption);

    MenuBarView* menuBar_ = nullptr;
    bool closing_ = false;
    int busy_ = 0;
    bool deleteWhenIdle_ = false;
};

}  // namespace lanewise
