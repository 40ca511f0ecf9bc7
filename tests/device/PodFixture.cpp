#include "PodFixture.h"

#include "app/LanguageFile.h"

namespace lanewise::testing {

EnglishTexts::EnglishTexts() : previous_(activeLanguageTree()) {
    const auto load = loadLanguageTable(
        QStringLiteral(LANEWISE_RESOURCE_BUILD_DIR "/master Language file import.csv"),
        kFirstLanguageColumn);
    EXPECT_TRUE(load.has_value());
    if (load) {
        tree_ = load->tree;
    }
    setActiveLanguageTree(&tree_);
}

EnglishTexts::~EnglishTexts() {
    setActiveLanguageTree(previous_);
}

PodFixture::PodFixture()
    : controller(link, PodHooks{
                           [this](const QString& t) { statuses.append(t); },
                           [this](bool on) {
                               chargeLoopOn = on;
                               chargeLoopSwitches.push_back(on);
                           },
                           [this](bool on) { hrConnectOn = on; },
                           [this] { return ports; },
                           [this] { return now; },
                       }) {}

PortInfo PodFixture::port(const QString& name, const QString& location) {
    PortInfo p;
    p.name = name;
    p.location = location;
    return p;
}

void PodFixture::connect() {
    statuses.clear();
    controller.HrConnectMethod();
}

void PodFixture::tick() {
    statuses.clear();
    controller.ChargeLoopTimer_Action();
}

}  // namespace lanewise::testing
