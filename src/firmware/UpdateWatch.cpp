/*
 * Runs the two user actions that load firmware into the watch: the update, with its questions,
 * version display and stored CRC, and the plain upload of a raw image. Both claim the link first
 * and hold it through their dialogs until they return. They then have a file chosen, read it into
 * the link's image buffer and send it to the application's address. When a step before the
 * transfer is declined or fails, the action returns without sending any firmware.
 */
#include "firmware/UpdateWatch.h"

#include "app/LanguageTable.h"
#include "app/TextIds.h"
#include "app/userfile/PasswordKey.h"
#include "device/PodCommands.h"
#include "device/PodDebug.h"
#include "firmware/FirmwareLoader.h"
#include "firmware/FirmwareTexts.h"
#include "firmware/ProgressWindow.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBox.h"

#include <QSettings>
#include <optional>

namespace lanewise::firmware {

namespace {

const QString kProceed = QStringLiteral("Proceed");
const QString kBinFilter = QStringLiteral("bin (*.bin)");
constexpr quint32 kVersionReadTries = 4;

// Anything but OK counts as a refusal. OK is also the default answer, and action is the caption
// passed for it.
bool proceeds(const QString& text, const QString& action, QWidget* parent) {
    MessageRequest request;
    request.text = text;
    request.buttons = MessageButtons::OkCancel;
    request.icon = MessageIcon::Caution;
    request.defaultAnswer = MessageAnswer::Ok;
    request.actionCaption = action;
    return showMessage(request, parent) == MessageAnswer::Ok;
}

std::optional<QString> chooseBinFile(const QString& title, QWidget* parent) {
    FileDialogRequest request;
    request.kind = FileDialogKind::Open;
    request.filter = kBinFilter;
    request.initialFolder = firmwareFolder();
    request.title = title;
    return showFileDialog(request, parent);
}

// Success passes without a message; for the update the progress window has then closed, for the
// upload its Close button is enabled.
void tellOutcome(const FirmwareLoadResult& result, QWidget* parent) {
    if (!result.ok()) {
        MsgBox(firmwareLoadText(result), parent);
    }
}

// A result for a load that never reached the sending: no sends and no failed block, so just the
// status matters to the text.
FirmwareLoadResult refused(FirmwareLoadStatus status) {
    FirmwareLoadResult result;
    result.status = status;
    return result;
}

}  // namespace

QString firmwareFolder() {
    const QSettings settings(programSettingsPath(), QSettings::IniFormat);
    // Without the setting this is an empty text, which chooseBinFile passes on as the initial
    // folder.
    return settings.value(QLatin1String(kFirmwareFolderSetting)).toString();
}

void UpdateWatch_Action(DeviceLink& link, QWidget* parent) {
    // Taken before the first question, so the link stays claimed while the user is still deciding.
    const auto hold = link.claim();
    if (!hold) {
        tellOutcome(refused(FirmwareLoadStatus::Busy), parent);
        return;
    }
    if (askYesNo(languageText(texts::UpdateWatchQuestion) + QStringLiteral("\n\n") +
                     languageText(texts::UpdateWatchContinue),
                 parent) != MessageAnswer::Yes) {
        return;
    }
    if (!proceeds(languageText(texts::UpdateWatchWarning),
                  languageText(texts::UpdateWatchWarningButton), parent)) {
        return;
    }

    // Declared after hold and so destroyed before it: on each return below the bracket ends while
    // the link is still claimed.
    const CommsBracket bracket(link);
    // The version shown is the one just read: a word left by an earlier read would pass for
    // this watch's.
    if (!link.ReadWord(watchmap::ApplicationVersion, kVersionReadTries).ok()) {
        MsgBox(languageText(texts::UpdateWatchNoVersion), parent);
        return;
    }
    const auto version = static_cast<qint32>(link.state().word_read);
    if (!proceeds(languageText(texts::UpdateWatchVersion) + QLatin1Char(' ') +
                      QString::number(version) + QStringLiteral(". ") +
                      languageText(texts::UpdateWatchProceed),
                  kProceed, parent)) {
        return;
    }
    const std::optional<QString> path =
        chooseBinFile(languageText(texts::UpdateWatchFileTitle), parent);
    if (!path) {
        return;
    }
    FirmwareImage image;
    // The whole file is checked before the first block goes out, so a refused one costs the watch
    // nothing.
    const ImageStatus read =
        readFirmwareImage(*path, FirmwareFile::ImageAndCrc, link.state(), &image);
    if (read != ImageStatus::Ok) {
        tellOutcome(refused(loadStatusOf(read)), parent);
        return;
    }
    // No report is passed: this form has retryLines off, so the null default is not used.
    tellOutcome(sendFirmwareImage(link, image, watchmap::Application, progressWindowProgress(),
                                  kUpdateWatchTransfer),
                parent);
}

void LoadAppButton_Action(DeviceLink& link, QWidget* parent) {
    const auto hold = link.claim();
    if (!hold) {
        tellOutcome(refused(FirmwareLoadStatus::Busy), parent);
        return;
    }
    // Unlike the update, the file dialog follows at once, with no question and no version read.
    const CommsBracket bracket(link);
    const std::optional<QString> path =
        chooseBinFile(languageText(texts::LoadAppFileTitle), parent);
    if (!path) {
        return;
    }
    FirmwareImage image;
    // Each byte of the file counts as image here. A file that ends in a stored CRC would have
    // those four bytes sent along as part of the image.
    const ImageStatus read =
        readFirmwareImage(*path, FirmwareFile::WholeImage, link.state(), &image);
    if (read != ImageStatus::Ok) {
        podDebug(QStringLiteral("firmware image refused: %1").arg(*path));
        tellOutcome(refused(loadStatusOf(read)), parent);
        return;
    }
    // Shown after the read and before the first block, so the figures are those of the image about
    // to be sent.
    MsgBox(firmwareImageSummary(image), parent);
    // This form does not pause after a send, so sendFrame goes straight on to the next block or
    // repeat.
    tellOutcome(sendFirmwareImage(link, image, watchmap::Application, progressWindowProgress(),
                                  kHiddenUploadTransfer),
                parent);
}

}  // namespace lanewise::firmware
