#pragma once
// Golden files: the exact bytes a writer must give, kept in tests/data/<folder>/. On a mismatch
// the actual bytes are left in the build folder as <folder>-actual-<name> for people to compare.
// Header only: LANEWISE_TEST_DATA and LANEWISE_BINARY_DIR are each test target's own.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>

namespace lanewise::testing {

inline QByteArray goldenBytes(const QString& folder, const QString& name) {
    QFile file(QStringLiteral(LANEWISE_TEST_DATA "/") + folder + QLatin1Char('/') + name);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "missing golden file " << folder.toStdString() << '/'
                      << name.toStdString();
        return {};
    }
    return file.readAll();
}

inline ::testing::AssertionResult matchesGoldenFile(const QByteArray& actual, const QString& folder,
                                                    const QString& name) {
    if (actual == goldenBytes(folder, name)) {
        return ::testing::AssertionSuccess();
    }
    const QString keep =
        QStringLiteral(LANEWISE_BINARY_DIR "/") + folder + QStringLiteral("-actual-") + name;
    QFile out(keep);
    if (out.open(QIODevice::WriteOnly)) {
        out.write(actual);
    }
    return ::testing::AssertionFailure() << "bytes differ from " << name.toStdString()
                                         << "; the actual bytes are in " << keep.toStdString();
}

}  // namespace lanewise::testing
