/*
 * Maps each pod status to the line shown to the user. Apart from the charge-off status, whose text
 * is a constant, the texts come from the language table. They are looked up anew on each call and
 * nothing is kept here, so a caller that holds a returned text has to ask again to get it in
 * another language.
 */
#include "mainwindow/DeviceTexts.h"

#include "app/LanguageTable.h"
#include "app/TextIds.h"

namespace lanewise {

namespace {
// The system's own texts, the same in every language.
const QString kChargeOffText = QStringLiteral("Chg. Off");

}  // namespace

QString deviceText(PodStatus status) {
    // There is no default case, so a compiler that warns about unhandled enumerators can point out
    // a status added to PodStatus without a text here.
    switch (status) {
        case PodStatus::ChargeWatchConnected:
            return languageText(texts::ChargeWatchConnected);
        case PodStatus::ChargeNoWatch:
            return languageText(texts::ChargeNoWatch);
        case PodStatus::ChargeTooHot:
            return languageText(texts::ChargeTooHot);
        case PodStatus::ChargeCharging:
            return languageText(texts::ChargeCharging);
        case PodStatus::ChargeNotCharging:
            return languageText(texts::ChargeNotCharging);
        case PodStatus::HrConnectSearching:
            return languageText(texts::HrConnectSearching);
        case PodStatus::InitialPluginPlugPod:
            return languageText(texts::InitialPluginPlugPod);
        case PodStatus::HrConnectNoPod:
            return languageText(texts::HrConnectNoPod);
        case PodStatus::HrConnectPortNotOpened:
            return languageText(texts::HrConnectPortNotOpened);
        case PodStatus::HrConnectNoAccess:
            return languageText(texts::HrConnectNoAccess);
        case PodStatus::HrConnectWatchFound:
            return languageText(texts::HrConnectWatchFound);
        case PodStatus::HrConnectCharging:
            return languageText(texts::HrConnectCharging);
        case PodStatus::HrConnectCharged:
            return languageText(texts::HrConnectCharged);
        case PodStatus::HrConnectTooHot:
            return languageText(texts::HrConnectTooHot);
        case PodStatus::HrConnectNoWatch:
            return languageText(texts::HrConnectNoWatch);
        case PodStatus::HrConnectOlderPod:
            return languageText(texts::HrConnectOlderPod);
        case PodStatus::PodPlugged:
            return languageText(texts::PodPlugged);
        case PodStatus::PodRemoved:
            return languageText(texts::PodRemoved);
        case PodStatus::FtdiNotAvailable:
            return languageText(texts::FtdiNotAvailable);
        // Leaves the switch instead of returning, and so shares the return below with a value that
        // matches no case.
        case PodStatus::ChargeOff:
            break;
    }
    // Every path ends in a return, so even a status outside the listed cases gives a readable
    // text.
    return kChargeOffText;
}

}  // namespace lanewise
