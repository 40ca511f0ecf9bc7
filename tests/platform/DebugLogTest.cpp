/*
 * Logs one debug, one info and one warning line under different filter rules and compares what
 * gets through. The rules and the message handler are global to the process, so linesUnder sets
 * both, logs, then restores the handler and clears the rules before the next case.
 */
#include "platform/DebugLog.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace lanewise {
namespace {

// Qt takes the message handler as a plain function pointer, so the lambda cannot capture a list
// and reaches this static one instead.
QStringList& written() {
    static QStringList lines;
    return lines;
}

// The lines that reach the output while a set of logging rules holds (rules as
// QT_LOGGING_RULES gives them, ";" between; the API takes one a line).
QStringList linesUnder(QString rules) {
    written().clear();
    QLoggingCategory::setFilterRules(rules.replace(QLatin1Char(';'), QLatin1Char('\n')));
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& text) { written() << text; });
    qCDebug(lcLanewise).noquote() << "hex trace";
    qCInfo(lcLanewise).noquote() << "info";
    qCWarning(lcLanewise).noquote() << "a warning";
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
    return written();
}

TEST(DebugLog, DebugLinesAreOffUnlessTheRulesTurnThemOn) {
    // Qt ranks rules from the environment above those of setFilterRules, so they could overrule
    // the table.
    if (qEnvironmentVariableIsSet("QT_LOGGING_RULES")) {
        GTEST_SKIP() << "QT_LOGGING_RULES is set for this run";
    }
    struct Case {
        const char* rules;
        QStringList lines;
    };
    // Debug and info are off by default, so turning warnings off leaves no line at all.
    const Case cases[] = {
        {"", {"a warning"}},
        {"lanewise.debug=true", {"hex trace", "a warning"}},
        {"lanewise.info=true", {"info", "a warning"}},
        {"lanewise.debug=true;lanewise.info=true", {"hex trace", "info", "a warning"}},
        {"*.debug=true", {"hex trace", "a warning"}},
        {"lanewise.debug=false", {"a warning"}},
        {"other.debug=true", {"a warning"}},
        {"lanewise.warning=false", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(linesUnder(QString::fromLatin1(c.rules)).join('|').toStdString(),
                  c.lines.join('|').toStdString())
            << c.rules;
    }
}

}  // namespace
}  // namespace lanewise
