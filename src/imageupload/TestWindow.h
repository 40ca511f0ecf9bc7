#pragma once
// The upload timing window ("Upload Adjust"): shows five settings of the upload window and
// stores them back on Okay, then shows the upload window. Every access goes through the upload
// window's single-instance access, which makes a hidden one when none is open.

#include <QWidget>
#include <functional>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace lanewise {

class UploadWindow;

class TestWindow : public QWidget {
    Q_OBJECT
public:
    using UploadAccess = std::function<UploadWindow*()>;

    explicit TestWindow(UploadAccess upload);

    QLineEdit* Interval() const { return Interval_; }
    QLineEdit* Bytes() const { return Bytes_; }
    QRadioButton* RadioButton1() const { return RadioButton1_; }
    QRadioButton* RadioButton2() const { return RadioButton2_; }
    QRadioButton* RadioButton3() const { return RadioButton3_; }
    QRadioButton* RadioButton4() const { return RadioButton4_; }
    QPushButton* BevelButton1() const { return BevelButton1_; }
    QPushButton* BevelButton2() const { return BevelButton2_; }

    void BevelButton1_Action();
    void BevelButton2_Action();
    void Event_Open();

private:
    UploadAccess upload_;
    QLineEdit* Interval_ = nullptr;
    QLineEdit* Bytes_ = nullptr;
    QRadioButton* RadioButton1_ = nullptr;
    QRadioButton* RadioButton2_ = nullptr;
    QRadioButton* RadioButton3_ = nullptr;
    QRadioButton* RadioButton4_ = nullptr;
    QPushButton* BevelButton1_ = nullptr;
    QPushButton* BevelButton2_ = nullptr;
};

}  // namespace lanewise
