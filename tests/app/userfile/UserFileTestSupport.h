#pragma once
// Shared fixture of the user settings file tests: an empty data folder, the password key at
// its default, and no injected write failure.

#include "app/userfile/UserFileFields.h"
#include "platform/FileGuard.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

namespace lanewise::test {

class UserFileTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The files as this run last read or wrote them.
    FileGuard guard_;
};

// A fixture file from tests/data/userfile.
QByteArray fixture(const char* name);
// A file's bytes, or "<missing>".
QByteArray fileBytes(const QString& path);
// Puts bytes into the data folder under a name.
void putDataFile(const QString& name, const QByteArray& bytes);
// Sets the password key setting as a user would in the configuration file.
void setPasswordKey(const QString& key);

// Every value the file holds differs from the starting state; the working copies of the
// current user hold values the writer must not write.
UserFileFields filledState();

}  // namespace lanewise::test
