/*
 * Puts the upload window's timing settings into a small form and writes them back on Okay; Cancel
 * only closes. The constructor builds the widgets and then calls Event_Open, which copies the
 * current settings in and so needs every field to exist. The upload window is asked for through
 * upload_ and no pointer to it is kept between calls, so that function must return a window every
 * time.
 */
#include "imageupload/TestWindow.h"

#include "app/LanguageTable.h"
#include "app/TextIds.h"
#include "imageupload/UploadWindow.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTimer>

namespace lanewise {

namespace {
// At most four digits, as the fields' entry mask.
QLineEdit* digitsField(QWidget* parent, const char* name, const QRect& where) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    // The field is the validator's parent, so Qt deletes both together. The pattern also accepts
    // an empty entry.
    field->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), field));
    field->setMaxLength(4);
    field->setGeometry(where);
    return field;
}

std::int32_t digitsOf(const QLineEdit* field) {
    return field->text().toInt();  // an empty field gives 0
}
}  // namespace

TestWindow::TestWindow(UploadAccess upload) : upload_(std::move(upload)) {
    setObjectName(QStringLiteral("TestWindow"));
    setWindowTitle(languageText(texts::TestWindowTitle));
    resize(249, 214);

    Interval_ = digitsField(this, "Interval", QRect(120, 14, 80, 22));
    auto* label1 = new QLabel(languageText(texts::TestWindowInterval), this);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setGeometry(10, 14, 106, 22);
    auto* label2 = new QLabel(languageText(texts::TestWindowBytes), this);
    label2->setObjectName(QStringLiteral("Label2"));
    label2->setGeometry(10, 46, 106, 22);
    Bytes_ = digitsField(this, "Bytes", QRect(120, 46, 80, 22));

    // Qt makes radio buttons with one parent exclusive. The group box is the parent of the next
    // two, which keeps their choice apart from that of RadioButton3 and RadioButton4, children of
    // the window itself.
    auto* group = new QGroupBox(languageText(texts::TestWindowRemainder), this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    group->setGeometry(10, 78, 229, 76);
    RadioButton1_ = new QRadioButton(languageText(texts::TestWindowBefore), group);
    RadioButton1_->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton1_->setGeometry(10, 22, 200, 22);
    RadioButton2_ = new QRadioButton(languageText(texts::TestWindowAfter), group);
    RadioButton2_->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton2_->setGeometry(10, 46, 200, 22);
    RadioButton2_->setChecked(true);

    BevelButton1_ = new QPushButton(languageText(texts::TestWindowOkay), this);
    BevelButton1_->setObjectName(QStringLiteral("BevelButton1"));
    BevelButton1_->setGeometry(10, 170, 100, 30);
    BevelButton2_ = new QPushButton(languageText(texts::TestWindowCancel), this);
    BevelButton2_->setObjectName(QStringLiteral("BevelButton2"));
    BevelButton2_->setGeometry(120, 170, 100, 30);

    // These two have no text; they stand beside the Interval and Bytes fields, and the choice
    // between them becomes BytesOption.
    RadioButton3_ = new QRadioButton(this);
    RadioButton3_->setObjectName(QStringLiteral("RadioButton3"));
    RadioButton3_->setGeometry(210, 14, 24, 22);
    RadioButton3_->setChecked(true);
    RadioButton4_ = new QRadioButton(this);
    RadioButton4_->setObjectName(QStringLiteral("RadioButton4"));
    RadioButton4_->setGeometry(210, 46, 24, 22);

    connect(BevelButton1_, &QPushButton::clicked, this, [this] { BevelButton1_Action(); });
    connect(BevelButton2_, &QPushButton::clicked, this, [this] { BevelButton2_Action(); });

    Event_Open();
}

void TestWindow::Event_Open() {
    UploadWindow* upload = upload_();
    Interval_->setText(QString::number(upload->TimerInt));
    Bytes_->setText(QString::number(upload->Bytes));
    if (upload->Before) {
        RadioButton1_->setChecked(true);
    } else {
        RadioButton2_->setChecked(true);
    }
    // Qt ignores unchecking the checked button of an exclusive pair, so when BytesOption is false
    // it is the next line that moves the mark.
    RadioButton4_->setChecked(upload->BytesOption);
    RadioButton3_->setChecked(!upload->BytesOption);
}

void TestWindow::BevelButton1_Action() {
    // Okay switches TestMode on even when no value was altered.
    upload_()->TestMode = true;
    upload_()->TimerInt = digitsOf(Interval_);
    upload_()->Bytes = digitsOf(Bytes_);
    upload_()->Before = RadioButton1_->isChecked();
    upload_()->BytesOption = RadioButton4_->isChecked();
    close();
    upload_()->show();
    // A running QTimer starts over with the new interval; an empty field gives 0, which fires
    // whenever the event loop is idle. The field is read after close(), so closing must not delete
    // this window at once.
    upload_()->UploadTimer()->setInterval(digitsOf(Interval_));
}

void TestWindow::BevelButton2_Action() {
    close();
}

}  // namespace lanewise
