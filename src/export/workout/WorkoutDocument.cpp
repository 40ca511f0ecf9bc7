#include "export/workout/WorkoutDocument.h"

#include "app/Module1.h"
#include "export/workout/EarlierNodes.h"
#include "export/workout/NodeBuilders.h"
#include "export/workout/WorkoutDates.h"
#include "export/workout/WorkoutSummary.h"
#include "export/workout/WorkoutXml.h"
#include "model/LogKinds.h"
#include "platform/Dates.h"
#include "platform/Text.h"
#include "store/StoreRule.h"

#include <QXmlStreamWriter>

namespace lanewise::workout {

namespace {

// Replaces the first occurrence of a character by "-", up to times times.
void dashFirst(QString& text, QChar character, int times) {
    for (int n = 0; n < times; ++n) {
        const qsizetype at = text.indexOf(character);
        if (at < 0) {
            return;
        }
        Module1::ch(text, static_cast<int>(at) + 1, QStringLiteral("-"));
    }
}

QString modelOf(const Log& log, WorkoutStyle style) {
    const bool heartRate = isHeartRateLog(log);
    if (style == WorkoutStyle::SelectedLog) {
        return heartRate ? QStringLiteral("LanewiseHR/Live") : QStringLiteral("LanewisePro/Plus");
    }
    return heartRate ? QStringLiteral("LanewiseHR") : QStringLiteral("LanewisePro");
}

QString unitOf(bool metric, WorkoutStyle style) {
    if (style == WorkoutStyle::SelectedLog) {
        return QStringLiteral("meters");
    }
    if (!metric) {
        return QStringLiteral("yards");
    }
    return style == WorkoutStyle::EarlierFile ? QStringLiteral("metres") : QStringLiteral("meters");
}

QString firstNameOf(const Log& log, const UserFileFields& user) {
    switch (log.User) {
        case 1:
            return user.User1;
        case 2:
            return user.User2;
        case 3:
            return user.User3;
        default:
            return {};
    }
}

struct Inputs {
    const Store& store;
    const LogPlace& place;
    const Log& log;
    const UserFileFields& user;
    bool metric;
    WorkoutStyle style;
    const std::optional<LogListCells>& cells;
};

// The document with its password element's text taken out. The element's tags stand in the
// text once: any "<" of a value is escaped.
QString withoutPassword(const QString& text) {
    const QString open = QStringLiteral("<password>");
    const qsizetype start = text.indexOf(open);
    const qsizetype end = text.indexOf(QStringLiteral("</password>"), start);
    if (start < 0 || end < 0) {
        return text;
    }
    QString kept;
    kept.reserve(text.size() - (end - start - open.size()));
    kept.append(QStringView(text).left(start + open.size()));
    kept.append(QStringView(text).mid(end));
    return kept;
}

QString render(const Inputs& in, const SummaryData& summary, const QString& password) {
    const Log& log = in.log;
    const QDate day = logDay(in.place);
    QString text;
    QXmlStreamWriter xml(&text);
    xml.writeStartElement(QStringLiteral("lapcloudWorkout"));
    xml.writeStartElement(QStringLiteral("workout"));

    xml.writeStartElement(QStringLiteral("device"));
    writeElement(xml, QStringLiteral("make"), QStringLiteral("Tessaline"));
    writeElement(xml, QStringLiteral("model"), modelOf(log, in.style));
    writeElement(xml, QStringLiteral("deviceid"), {});
    xml.writeEndElement();
    writeElement(xml, QStringLiteral("name"), workoutName(log, day, in.style));
    writeElement(xml, QStringLiteral("path"), {});
    writeElement(xml, QStringLiteral("exists"), QStringLiteral("true"));

    xml.writeStartElement(QStringLiteral("athlete"));
    writeElement(xml, QStringLiteral("firstname"), firstNameOf(log, in.user));
    writeElement(xml, QStringLiteral("lastname"), {});
    writeElement(xml, QStringLiteral("athleteID"), in.user.UserEmail);
    writeElement(xml, QStringLiteral("password"), password);
    xml.writeEndElement();

    xml.writeStartElement(in.style == WorkoutStyle::EarlierFile ? QStringLiteral("sport")
                                                                : QStringLiteral("Sport"));
    writeElement(xml, QStringLiteral("type"), QStringLiteral("swim"));
    xml.writeStartElement(QStringLiteral("extension"));
    xml.writeStartElement(QStringLiteral("swimming"));
    // The stored metres, whatever the unit element says.
    writeElement(xml, QStringLiteral("poolLength"), Str(log.mPool));
    writeElement(xml, QStringLiteral("Unit"), unitOf(in.metric, in.style));
    writeElement(xml, QStringLiteral("poolName"), {});
    xml.writeStartElement(QStringLiteral("poolLocation"));
    writeElement(xml, QStringLiteral("lat"), {});
    writeElement(xml, QStringLiteral("long"), {});
    xml.writeEndElement();  // poolLocation
    xml.writeEndElement();  // swimming
    xml.writeEndElement();  // extension
    xml.writeEndElement();  // Sport

    xml.writeStartElement(QStringLiteral("summary"));
    // The date from the log's place as day/month/year digits: the system's short date may
    // hold dots, month names or a two-digit year.
    const QString time = in.style == WorkoutStyle::SelectedLog ? in.cells->time : log.LogTime;
    writeElement(xml, QStringLiteral("start"),
                 XMLDate(dayMonthYear(day)) + QLatin1Char('-') + XMLTime(time));
    writeElement(xml, QStringLiteral("duration"), summary.duration);
    writeElement(xml, QStringLiteral("totalRest"), summary.totalRest);
    xml.writeStartElement(QStringLiteral("data"));
    writeEmpty(xml, QStringLiteral("hr"), summary.hr);
    writeEmpty(xml, QStringLiteral("swolf"), summary.swolf);
    writeEmpty(xml, QStringLiteral("strokeCount"), summary.strokeCount);
    writeEmpty(xml, QStringLiteral("strokeRate"), summary.strokeRate);
    writeEmpty(xml, QStringLiteral("speed"), summary.speed);
    writeElement(xml, QStringLiteral("strokeType"), summary.strokeType);
    writeElement(xml, QStringLiteral("strokeTypeName"), summary.strokeTypeName);
    writeElement(xml, QStringLiteral("distance"), summary.distance);
    xml.writeEndElement();  // data
    xml.writeEndElement();  // summary

    if (in.style == WorkoutStyle::EarlierFile) {
        writeEarlierNodes(xml, log, in.metric);
    } else {
        // The selected log's document says meters: its distances and speeds are metres.
        const bool metres = in.style == WorkoutStyle::SelectedLog || in.metric;
        writeSetAndLapDetails(xml, in.store, in.place, NodeUnits{in.metric, metres});
    }
    xml.writeEndElement();  // workout
    xml.writeEndElement();  // lapcloudWorkout
    return text;
}

}  // namespace

QString workoutName(const Log& log, const QDate& day, WorkoutStyle style) {
    QString name;
    switch (style) {
        case WorkoutStyle::AfterDownload:
            name = shortDate(day) + QLatin1Char('-') + log.LogTime;
            dashFirst(name, QLatin1Char('/'), 4);
            dashFirst(name, QLatin1Char(':'), 4);
            return name;
        case WorkoutStyle::AllLogs:
        case WorkoutStyle::SelectedLog:
            // The log's own day: read back through the system's date form, a day/month text
            // would swap its day and month under a month-first setting.
            name = digits(day.year(), 4) + QLatin1Char('-') + digits(day.month(), 2) +
                   QLatin1Char('-') + digits(day.day(), 2) + QLatin1Char('-') + log.LogTime;
            dashFirst(name, QLatin1Char('/'), 4);
            dashFirst(name, QLatin1Char(':'), 4);
            dashFirst(name, QLatin1Char('.'), 2);
            return name;
        case WorkoutStyle::EarlierFile:
            return shortDate(day) + log.LogTime;
    }
    return name;
}

std::optional<WorkoutDocument> workoutDocument(const Store& store, const LogPlace& place,
                                               const UserFileFields& user, bool metric,
                                               WorkoutStyle style,
                                               const std::optional<LogListCells>& cells) {
    const Log* log = store.log(place);
    if (!log) {
        return std::nullopt;
    }
    // The uploads' summaries start from set 1; the earlier file form takes any log.
    if (style != WorkoutStyle::EarlierFile && !log->set(1)) {
        return std::nullopt;
    }
    if (style == WorkoutStyle::SelectedLog && !cells) {
        return std::nullopt;
    }
    // A node for every length and lap record: a log past a watch's bounds has no document.
    if (!storerule::withinWatch(*log)) {
        return std::nullopt;
    }
    const Inputs in{store, place, *log, user, metric, style, cells};
    SummaryData summary;
    switch (style) {
        case WorkoutStyle::AfterDownload:
        case WorkoutStyle::AllLogs:
            summary = uploadSummary(*log, metric);
            break;
        case WorkoutStyle::SelectedLog:
            summary = selectedLogSummary(*log, metric, *cells);
            break;
        case WorkoutStyle::EarlierFile:
            summary = earlierSummary(*log, metric);
            break;
    }
    WorkoutDocument document;
    if (style == WorkoutStyle::EarlierFile) {
        document.text = render(in, summary, {});
        document.marker = document.text;
        return document;
    }
    // Rendered once: a log of many lengths makes a long text, and the kept copy is the same
    // text with the password element emptied.
    document.text = render(in, summary, user.UserPassword);
    document.marker = withoutPassword(document.text);
    return document;
}

}  // namespace lanewise::workout
