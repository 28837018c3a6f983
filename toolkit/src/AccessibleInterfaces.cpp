#include "toolkit/AccessibleInterfaces.hpp"

#include "CaptionAccessible.hpp"
#include "TextBoxAccessible.hpp"
#include "toolkit/Caption.hpp"
#include "toolkit/DrawingCanvas.hpp"
#include "toolkit/ImageBox.hpp"
#include "toolkit/TextBox.hpp"

#include <QAccessibleWidget>

namespace drainage::toolkit {

namespace {

// Qt asks each factory with the object's class name, then with each base
// class's in turn; the factories installed last are asked first.
QAccessibleInterface* accessibleInterface(const QString& className, QObject* object) {
    const auto is = [&className](const QMetaObject& meta) {
        return className == QLatin1String(meta.className());
    };
    if (is(TextBox::staticMetaObject)) {
        return new TextBoxAccessible(static_cast<TextBox*>(object));
    }
    // Qt would call either picture a frame, and a screen reader says "frame".
    if (is(ImageBox::staticMetaObject) || is(DrawingCanvas::staticMetaObject)) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
    }
    if (is(Caption::staticMetaObject)) {
        return new CaptionAccessible(static_cast<Caption*>(object));
    }
    // A plain widget on its own is a window (Qt would call it a client area,
    // which a screen reader announces as "filler").
    if (is(QWidget::staticMetaObject) && static_cast<QWidget*>(object)->isWindow()) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    }
    return nullptr;
}

} // namespace

void installAccessibleInterfaces() {
    static const bool installed = [] {
        QAccessible::installFactory(accessibleInterface);
        return true;
    }();
    (void)installed;
}

} // namespace drainage::toolkit
