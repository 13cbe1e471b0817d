#pragma once

#include <QPageLayout>
#include <functional>

class QPagedPaintDevice;
class QWidget;

// Opens the print preview ("Druckvorschau") on an A4 printer and waits until the user closes it. From
// there the user prints or saves a PDF; without an installed printer the preview still works and its
// printer writes PDF. paint lays the pages out on the printer the preview hands it, for the screen and
// for the paper alike. A wide table asks for the page across (QPageLayout::Landscape).
void ShowPrintPreview(QWidget* parent, const std::function<void(QPagedPaintDevice*)>& paint,
                      QPageLayout::Orientation orientation = QPageLayout::Portrait);
