// Whole documents, byte for byte against golden files and parsed back, in every style.

#include "test_workout_fixtures.h"

#include "export/workout/WorkoutDocument.h"
#include "platform/Dates.h"

#include <gtest/gtest.h>

using namespace lanewise;
using namespace lanewise::workout;
using namespace lanewise::workoutfixtures;

namespace {

class WorkoutDocuments : public ::testing::Test {
protected:
    void SetUp() override {
        setDisplayLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
        place_ = storeLog(store_, kAnnYear, kAnnDay, annSwim());
    }
    void TearDown() override { setDisplayLocale(QLocale::system()); }

    std::optional<LogListCells> cells(bool metric) const {
        loglists::LogListInputs in;
        in.drawlogdate = QDate(2012, 3, 4);
        in.Metric = metric;
        in.Units = metric ? QStringLiteral("m") : QStringLiteral("yds");
        return logListCells(store_, logfilter::Key::All, in, 0);
    }

    WorkoutDocument document(WorkoutStyle style, bool metric = true) const {
        const auto doc =
            workoutDocument(store_, place_, user_, metric, style,
                            style == WorkoutStyle::SelectedLog ? cells(metric) : std::nullopt);
        EXPECT_TRUE(doc.has_value());
        return doc.value_or(WorkoutDocument{});
    }

    Store store_;
    LogPlace place_;
    UserFileFields user_ = annAccount();
};

TEST_F(WorkoutDocuments, EveryStyleMatchesItsGoldenFileAndParses) {
    struct Case {
        WorkoutStyle style;
        bool metric;
        const char* golden;
    };
    const Case cases[] = {
        {WorkoutStyle::AfterDownload, true, "workout-after-download.xml"},
        {WorkoutStyle::AfterDownload, false, "workout-after-download-yards.xml"},
        {WorkoutStyle::AllLogs, true, "workout-all-logs.xml"},
        {WorkoutStyle::SelectedLog, true, "workout-selected-log.xml"},
        {WorkoutStyle::SelectedLog, false, "workout-selected-log-yards.xml"},
        {WorkoutStyle::EarlierFile, true, "workout-earlier-file.xml"},
    };
    for (const Case& c : cases) {
        const WorkoutDocument doc = document(c.style, c.metric);
        EXPECT_TRUE(matchesGolden(doc.text, QLatin1String(c.golden))) << c.golden;
        EXPECT_TRUE(wellFormed(doc.text)) << c.golden;
        EXPECT_TRUE(wellFormed(doc.marker)) << c.golden;
        // The kept copy differs only by its empty password.
        QString marker = doc.text;
        marker.replace(QStringLiteral("<password>pw1</password>"),
                       QStringLiteral("<password></password>"));
        EXPECT_EQ(doc.marker, marker) << c.golden;
    }
}

TEST_F(WorkoutDocuments, TheAutomaticUploadSummarisesTheSwimAndItsNodes) {
    const QString text = document(WorkoutStyle::AfterDownload).text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("<lapcloudWorkout><workout><device><make>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<name>04-03-2012-10-00-00</name>")));
    EXPECT_TRUE(text.contains(QStringLiteral(
        R"(<summary><start>2012-3-4-10:00</start><duration>180</duration><totalRest>30</totalRest><data><hr/><swolf min="41" max="45" average="42"/><strokeCount min="16" max="20" average="17"/><strokeRate min="38" max="48" average="41"/><speed min="1" max="1" average="1"/><strokeType>1</strokeType><strokeTypeName>Free</strokeTypeName><distance>150</distance></data></summary><span>)")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("</span></workout></lapcloudWorkout>")));
    // The export of all logs differs only by its name.
    QString allLogs = document(WorkoutStyle::AllLogs).text;
    allLogs.replace(QStringLiteral("2012-03-04-10-00-00"), QStringLiteral("04-03-2012-10-00-00"));
    EXPECT_EQ(allLogs, text);
}

TEST_F(WorkoutDocuments, EveryTextValueIsEscapedAndReadsBackUnchanged) {
    user_.User1 = QStringLiteral("A<&B \"Q\"");
    user_.UserEmail = QStringLiteral("a&b@example.com");
    user_.UserPassword = QStringLiteral("p<w>&\"1");
    store_.log(place_)->setno[1]->StrokeType = QStringLiteral("Free<b>");
    store_.log(place_)->LogTime = QStringLiteral("10:00<&");
    for (WorkoutStyle style : {WorkoutStyle::AfterDownload, WorkoutStyle::AllLogs,
                               WorkoutStyle::SelectedLog, WorkoutStyle::EarlierFile}) {
        const QString text = document(style).text;
        ASSERT_TRUE(wellFormed(text));
        EXPECT_EQ(elementText(text, QStringLiteral("firstname")), user_.User1);
        EXPECT_EQ(elementText(text, QStringLiteral("athleteID")), user_.UserEmail);
        EXPECT_FALSE(text.contains(QStringLiteral("<&")));
        EXPECT_TRUE(elementText(text, QStringLiteral("name")).contains(QStringLiteral("<&")));
        EXPECT_FALSE(text.contains(QStringLiteral("Free<b>")));
    }
    const QString sent = document(WorkoutStyle::AfterDownload).text;
    EXPECT_EQ(elementText(sent, QStringLiteral("password")), user_.UserPassword);
    EXPECT_EQ(elementText(document(WorkoutStyle::AfterDownload).marker, QStringLiteral("password")),
              QString());
    // The earlier file form never carries the password.
    EXPECT_EQ(elementText(document(WorkoutStyle::EarlierFile).text, QStringLiteral("password")),
              QString());
}

TEST_F(WorkoutDocuments, ALogWithoutSetsGivesNoUploadButAnEarlierFile) {
    const LogPlace bare = storeLog(store_, 2012, 65, {.lengths = 6});
    const LogListCells cells{"10:00:00", "150", "0", "0", "0"};
    for (WorkoutStyle style :
         {WorkoutStyle::AfterDownload, WorkoutStyle::AllLogs, WorkoutStyle::SelectedLog}) {
        EXPECT_FALSE(workoutDocument(store_, bare, user_, true, style, cells).has_value());
    }
    const auto earlier = workoutDocument(store_, bare, user_, true, WorkoutStyle::EarlierFile);
    ASSERT_TRUE(earlier.has_value());
    EXPECT_TRUE(wellFormed(earlier->text));
    EXPECT_TRUE(earlier->text.endsWith(QStringLiteral(
        R"(<data><hr/><swolf min="0" max="0" average="0"/><strokeCount min="0" max="0" average="0"/><strokeRate min="0" max="0" average="0"/><speed min="0" max="0" average="0"/><strokeType>5</strokeType><strokeTypeName>MIXED</strokeTypeName><distance>150</distance></data></summary></workout></lapcloudWorkout>)")));
    // No log at the place, or the selected log's style without the list's cells: nothing.
    EXPECT_FALSE(workoutDocument(store_, {2012, 66, 0}, user_, true, WorkoutStyle::AllLogs));
    EXPECT_FALSE(workoutDocument(store_, place_, user_, true, WorkoutStyle::SelectedLog));
}

TEST_F(WorkoutDocuments, TheSelectedLogStartsAtTheListsTimeAndSaysMeters) {
    LogFigures spec = annSwim();
    spec.type = QStringLiteral("SwimHR");
    spec.time = QStringLiteral("09:05:30");
    const LogPlace place = storeLog(store_, 2009, 66, spec);  // 7 March 2009
    const LogListCells cells{"09:05:30", "150", "41", "100", "42"};
    const QString text =
        workoutDocument(store_, place, user_, false, WorkoutStyle::SelectedLog, cells)->text;
    EXPECT_TRUE(text.contains(QStringLiteral("<start>2009-3-7-09:05</start>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<model>LanewiseHR/Live</model>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<poolLength>25</poolLength><Unit>meters</Unit>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<name>2009-03-07-09-05-30</name>")));
    // Its nodes measure distances and speeds in metres too, with yards shown.
    EXPECT_TRUE(text.contains(QStringLiteral(R"(<speed actual="1"/><strokeType>0</strokeType>)"
                                             "<strokeTypeName>FREESTYLE</strokeTypeName>"
                                             "<distance>100</distance>")));
    const QString earlier =
        workoutDocument(store_, place, user_, false, WorkoutStyle::EarlierFile)->text;
    EXPECT_TRUE(earlier.contains(
        QStringLiteral("<sport><type>swim</type><extension><swimming><poolLength>25</poolLength>"
                       "<Unit>yards</Unit>")));
    EXPECT_TRUE(earlier.contains(QStringLiteral("<name>07/03/200909:05:30</name>")));
}

TEST_F(WorkoutDocuments, SetOneWithLapRecordsChoosesTheHeartRateNodes) {
    LogFigures spec;
    spec.type = QStringLiteral("SwimHR");
    spec.pool = 22.86;
    spec.lengths = 2;
    spec.sets = {{.laps = 2,
                  .duration = "00:00:50",
                  .strokes = 18,
                  .samples = {120, 130},
                  .maxHR = 140,
                  .avgHR = 125,
                  .minHR = 110,
                  .lapTimes = {{24.5, 18}, {25.75, 19}}}};
    const LogPlace place = storeLog(store_, 2012, 70, spec);
    const QString text =
        workoutDocument(store_, place, user_, true, WorkoutStyle::AfterDownload)->text;
    ASSERT_TRUE(wellFormed(text));
    EXPECT_TRUE(text.contains(QStringLiteral("<model>LanewiseHR</model>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<poolLength>22.86</poolLength>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<duration>50.25</duration><totalRest>0")));
    EXPECT_TRUE(text.contains(QStringLiteral(R"(<hr min="110" max="140" average="125"/>)")));
    // The lengths are the lap records' own.
    EXPECT_TRUE(text.contains(QStringLiteral("<duration>25.75</duration><id>1</id>")));
}

}  // namespace
