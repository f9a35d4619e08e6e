/*
 * Runs the tool's catalog command against label template folders built in a temporary directory.
 * It checks the JSON listing of sheets, the search filters and the handling of a missing data
 * package.
 */
#include "tests/printing/catalogfixtures.h"
#include "tests/support/testsupport.h"
#include "toolrun.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// The tool's environment with the system's data folders at root/share.
QProcessEnvironment dataFoldersAt(const QTemporaryDir &root)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // XDG_DATA_DIRS points at root/share, so the tool finds the fixture's templates there.
    // XDG_DATA_HOME points at root/home, which these tests never create.
    env.insert(QStringLiteral("XDG_DATA_DIRS"), root.filePath(QStringLiteral("share")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), root.filePath(QStringLiteral("home")));
    return env;
}

QJsonArray sheetsOf(const ToolRun &r)
{
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(r.out, &error);
    // A parse error is reported as a test failure, but the array is still returned, and it is
    // empty when the JSON did not parse.
    EXPECT_EQ(error.error, QJsonParseError::NoError) << r.out.toStdString();
    return json.object().value(QStringLiteral("sheets")).toArray();
}
}

TEST(CatalogCommand, ListsTheMappedSheetsFilteredLikeTheWindow)
{
    QTemporaryDir root;
    const QString templates = root.filePath(QStringLiteral("share/libglabels-3.0/templates"));
    ASSERT_TRUE(QDir().mkpath(templates));
    writeCatalogFixture(templates);

    ToolRun r = runTool({"catalog"}, dataFoldersAt(root));
    EXPECT_EQ(r.exitCode, 0);
    // The malformed file is named on standard error; the rest is listed.
    EXPECT_TRUE(QString::fromUtf8(r.err).contains(QStringLiteral("broken-templates.xml"))) << r.err.toStdString();
    const QJsonArray all = sheetsOf(r);
    // The listing must hold exactly the names of FixtureSheetNames, in that order.
    ASSERT_EQ(all.size(), qsizetype(std::size(FixtureSheetNames)));
    for (qsizetype i = 0; i < all.size(); ++i)
        EXPECT_EQ(all[i].toObject().value(QStringLiteral("type")).toObject().value(QStringLiteral("TypeName")),
                  QString::fromLatin1(FixtureSheetNames[i]));

    r = runTool({"catalog", "C32011"}, dataFoldersAt(root));
    EXPECT_EQ(r.exitCode, 0);
    // A single term that matches the part number is pinned byte for byte, including key order and
    // the trailing newline.
    EXPECT_EQ(r.out, QByteArray(R"({"sheets": [{"brand": "Acme", "part": "C32011-10", "description": "Business Cards", )"
                                R"("paper": "A4", "type": {"MarginLeft": 15.0, "MarginTop": 13.5, "PitchX": 95.0, )"
                                R"("PitchY": 54.0, "CardWidth": 85.0, "CardHeight": 54.0, "Columns": 2, "Rows": 5, )"
                                R"("TypeName": "Acme C32011-10"}}]})"
                                "\n"));
    // Two terms, one of them in lower case, narrow the list to one sheet.
    EXPECT_EQ(sheetsOf(runTool({"catalog", "acme", "OVAL"}, dataFoldersAt(root))).size(), 1);
    EXPECT_EQ(sheetsOf(runTool({"catalog", "beta"}, dataFoldersAt(root)))[0].toObject().value(QStringLiteral("paper")),
              QStringLiteral("A5"));
}

TEST(CatalogCommand, MissingPackageGivesAnEmptyListAndSaysHowToInstallIt)
{
    QTemporaryDir root;
    const ToolRun r = runTool({"catalog"}, dataFoldersAt(root));
    EXPECT_EQ(r.exitCode, 0);
    // Without any templates, the listing is empty, the command still succeeds, and an install hint
    // goes to standard error.
    EXPECT_EQ(r.out, QByteArray("{\"sheets\": []}\n"));
    EXPECT_TRUE(QString::fromUtf8(r.err).contains(QStringLiteral("apt install glabels-data")));
}
