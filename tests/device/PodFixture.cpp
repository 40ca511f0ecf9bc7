/*
 * Builds the surroundings of the pod tests: the English texts are made active for the fixture's
 * life, and the window's answers and records all live in the fixture's own fields. connect() and
 * tick() forget earlier statuses first, so a test sees those of one step only.
 */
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
    // The active tree is a pointer into this object, so it must be replaced before tree_ is
    // destroyed.
    setActiveLanguageTree(previous_);
}

// The window is declared before the controller and so exists when the controller takes it; it only
// stores the reference to the fixture here.
PodFixture::PodFixture() : window(*this), controller(link, window) {}

void PodFixture::Window::setStatus(const QString& text) {
    f.statuses.append(text);
}

void PodFixture::Window::chargeLoopTimer(bool on) {
    f.chargeLoopOn = on;
    f.chargeLoopSwitches.push_back(on);
}

void PodFixture::Window::hrConnectTimer(bool on) {
    f.hrConnectOn = on;
}

QList<PortInfo> PodFixture::Window::ports() {
    return f.ports;
}

QDateTime PodFixture::Window::now() {
    return f.now;
}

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
