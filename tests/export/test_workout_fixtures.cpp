#include "test_workout_fixtures.h"

#include "support/Golden.h"

#include <QFile>
#include <QXmlStreamReader>

namespace lanewise::workoutfixtures {

LogPlace storeLog(Store& store, int year, int dayOfYear, const LogFigures& spec) {
    return *store.addLog(year, dayOfYear, makeLog(spec));
}

SetFigures paceSet(int seconds, int strokes) {
    SetFigures set;
    set.laps = 1;
    set.poolLength = 100.0;
    set.strokes = strokes;
    set.duration =
        QStringLiteral("%1:%2:%3").arg(seconds / 3600).arg(seconds / 60 % 60).arg(seconds % 60);
    return set;
}

UserFileFields annAccount() {
    UserFileFields user;
    user.UserNumber = 1;
    user.User1 = QStringLiteral("Ann");
    user.User2 = QStringLiteral("Bob");
    user.UserEmail = QStringLiteral("ann@example.com");
    user.UserPassword = QStringLiteral("pw1");
    return user;
}

LogFigures annSwim() {
    LogFigures log;
    log.time = QStringLiteral("10:00:00");
    log.duration = QStringLiteral("00:03:00");
    log.pool = 25.0;
    log.lengths = 6;
    log.sets = {{.laps = 4, .duration = "00:01:40", .strokes = 16, .rest = "0:30"},
                {.laps = 2, .duration = "00:00:50", .strokes = 20}};
    return log;
}

namespace {

QMap<QString, QString> attributesOf(const QXmlStreamReader& xml) {
    QMap<QString, QString> out;
    for (const QXmlStreamAttribute& a : xml.attributes()) {
        out.insert(a.name().toString(), a.value().toString());
    }
    return out;
}

// Reads the children of the element the reader stands in, into the node.
void readChildren(QXmlStreamReader& xml, Node& node) {
    while (xml.readNextStartElement()) {
        const QString name = xml.name().toString();
        if (name == QStringLiteral("data")) {
            readChildren(xml, node);
        } else if (name == QStringLiteral("hr")) {
            node.hr = attributesOf(xml);
            xml.skipCurrentElement();
        } else if (xml.attributes().hasAttribute(QStringLiteral("actual")) ||
                   name == QStringLiteral("swolf") || name == QStringLiteral("strokeCount") ||
                   name == QStringLiteral("strokeRate") || name == QStringLiteral("speed")) {
            node.figures.insert(name, attributesOf(xml));
            xml.skipCurrentElement();
        } else {
            const QString text = xml.readElementText();
            if (name == QStringLiteral("name")) {
                node.name = text;
            }
            node.text.insert(name, text);
        }
    }
}

}  // namespace

std::vector<Node> parseNodes(const QString& nodes) {
    std::vector<Node> out;
    QXmlStreamReader xml(QStringLiteral("<r>") + nodes + QStringLiteral("</r>"));
    if (!xml.readNextStartElement()) {
        ADD_FAILURE() << "no root";
        return out;
    }
    while (xml.readNextStartElement()) {
        EXPECT_EQ(xml.name().toString(), QStringLiteral("span"));
        Node node;
        readChildren(xml, node);
        out.push_back(node);
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return out;
}

::testing::AssertionResult wellFormed(const QString& text) {
    QXmlStreamReader xml(text);
    int depth = 0;
    int roots = 0;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            roots += depth == 0 ? 1 : 0;
            ++depth;
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
    if (xml.hasError()) {
        return ::testing::AssertionFailure() << xml.errorString().toStdString();
    }
    if (roots != 1) {
        return ::testing::AssertionFailure() << roots << " root elements";
    }
    return ::testing::AssertionSuccess();
}

QString elementText(const QString& document, const QString& name) {
    QXmlStreamReader xml(document);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == name) {
            return xml.readElementText(QXmlStreamReader::IncludeChildElements);
        }
    }
    return {};
}

::testing::AssertionResult matchesGolden(const QString& actual, const QString& name) {
    return testing::matchesGoldenFile(actual.toUtf8(), QStringLiteral("export"), name);
}

}  // namespace lanewise::workoutfixtures
