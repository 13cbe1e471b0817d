#pragma once

#include <QPageLayout>
#include <QString>
#include <functional>

class QPagedPaintDevice;

// Writes a report as a PDF file, under a temporary name until it is complete, so a failed run leaves
// no half a file behind. What goes wrong is said in German, naming the file and the reason a user can
// act on: the folder is missing, the name is a folder, no permission, the disk is full.
class CPdfFile
{
public:
    // paint lays the report out on the writer's pages (A4 in orientation) and returns the number of
    // pages, 0 when it could not paint. False with the German sentence in error when the file cannot be
    // written.
    static bool Write(const QString& path, const QString& title, QPageLayout::Orientation orientation,
                      const std::function<int(QPagedPaintDevice*)>& paint, QString& error);
};
