#include "storage/window_geometry_file.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace tovmira;

namespace {

Settings Placed() {
    Settings settings;
    settings.windowState = kWindowNormal;
    settings.width = 15360;
    settings.height = 10500;
    settings.left = 1800;
    settings.top = 1350;
    settings.windowGeometry = QByteArray("\x01\xd9\xd0\xcb\x00\x03\x00\x00 geometry\n\r", 20);
    return settings;
}

TEST(WindowGeometryFile, LiesBesideTheSettingsFileAndComesBackForItsPlacementOnly) {
    QTemporaryDir dir;
    const QString path = WindowGeometryPath(dir.filePath(QStringLiteral("tovmira.ini")));
    EXPECT_EQ(path, dir.filePath(QStringLiteral("tovmira.geometry")));
    ASSERT_TRUE(WriteWindowGeometryFile(path, Placed()).ok);

    Settings read = Placed();
    read.windowGeometry.clear();
    ReadWindowGeometryFile(path, read);
    EXPECT_EQ(read.windowGeometry, Placed().windowGeometry);

    // A settings file changed since (here the width) is obeyed: no geometry.
    Settings changed = Placed();
    changed.width = 12000;
    ReadWindowGeometryFile(path, changed);
    EXPECT_TRUE(changed.windowGeometry.isEmpty());
}

TEST(WindowGeometryFile, DamagedOrMissingFilesGiveNoGeometry) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tovmira.geometry"));
    const QByteArray contents[] = {
        "",
        "0 15360 10500 1800 1350\r\n",
        "0 15360 10500 1800 1350\r\nnot*base64!\r\n",
        QByteArray(100000, 'x'),
    };
    for (const QByteArray& content : contents) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        file.close();
        Settings settings = Placed();
        ReadWindowGeometryFile(path, settings);
        EXPECT_TRUE(settings.windowGeometry.isEmpty()) << content.left(40).toStdString();
    }
    Settings settings = Placed();
    ReadWindowGeometryFile(dir.filePath(QStringLiteral("none")), settings);
    EXPECT_TRUE(settings.windowGeometry.isEmpty());
    // An empty geometry writes nothing.
    Settings empty = Placed();
    empty.windowGeometry.clear();
    EXPECT_TRUE(WriteWindowGeometryFile(dir.filePath(QStringLiteral("empty")), empty).ok);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("empty"))));
}

}  // namespace
