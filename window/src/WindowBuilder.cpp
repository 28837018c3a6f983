#include "window/WindowBuilder.hpp"

#include "toolkit/AccessibleInterfaces.hpp"
#include "toolkit/Caption.hpp"
#include "toolkit/CommandButton.hpp"
#include "toolkit/DrawingCanvas.hpp"
#include "toolkit/ImageBox.hpp"
#include "toolkit/PngResource.hpp"
#include "toolkit/SliderControl.hpp"
#include "toolkit/TextBox.hpp"

#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace drainage::window {

namespace {

std::size_t Index(ControlId id) {
    return static_cast<std::size_t>(id);
}

[[noreturn]] void Refuse(const char* name, const std::string& what) {
    throw std::logic_error("control table: " + std::string(name) + " " + what);
}

int Pixels(int twips) {
    return static_cast<int>(std::lround(twips / double(TwipsPerPixel)));
}

QRect PixelRect(const ControlRow& row) {
    return {Pixels(row.left), Pixels(row.top), Pixels(row.width), Pixels(row.height)};
}

QColor ToColour(Colour colour, const QPalette& system) {
    switch (colour) {
    case Colour::Blue:
        return {0x00, 0x00, 0xFF};
    case Colour::DarkBlue:
        return {0x00, 0x00, 0xC0};
    case Colour::Grey:
        return {0x80, 0x80, 0x80};
    case Colour::ButtonFace:
        return system.color(QPalette::Button);
    case Colour::HighlightText:
        return system.color(QPalette::HighlightedText);
    case Colour::WindowBackground:
        return system.color(QPalette::Base);
    case Colour::Default:
        break;
    }
    return {};
}

// A palette in which every role is set, so that nothing passes down from the
// container: a control shows the colours its own row names and no others.
QPalette OwnPalette(const QPalette& system) {
    QPalette own;
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto g = static_cast<QPalette::ColorGroup>(group);
            const auto r = static_cast<QPalette::ColorRole>(role);
            own.setBrush(g, r, system.brush(g, r));
        }
    }
    return own;
}

// The palette of a control of the given kind and colours.
QPalette ControlPalette(Kind kind, Colour fore, Colour back, const QPalette& system) {
    QPalette palette = OwnPalette(system);
    const bool isBox = kind == Kind::TextBox;
    if (fore != Colour::Default) {
        const QColor colour = ToColour(fore, system);
        palette.setColor(isBox ? QPalette::Text : QPalette::WindowText, colour);
        if (!isBox) {
            palette.setColor(QPalette::Text, colour); // an option button's indicator
        }
    }
    if (back != Colour::Default && isBox) {
        palette.setColor(QPalette::Base, ToColour(back, system));
    }
    return palette;
}

// Likewise every font attribute set, so that a frame's font stays on the frame.
// The layout's twip sizes were drawn for a narrow 8-point screen font; a
// 10-pixel Arial-metric sans fits every caption in its box, where the desktop's
// usual 9- or 10-point font would cut the longer ones off.
QFont OwnFont(const FontStyle& style) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setFamily(font.family());
    font.setPointSizeF(style.points > 0 ? style.points : 7.5);
    font.setWeight(style.bold ? QFont::Bold : QFont::Normal);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

Qt::Alignment TextAlignment(Align align) {
    return align == Align::Centre ? Qt::AlignHCenter : Qt::AlignLeft;
}

// The text a control starts with, by its kind; a caption has its own already.
void SetStartText(const ControlRow& row, QWidget* control) {
    const QString text = QString::fromUtf8(row.text);
    switch (row.kind) {
    case Kind::Frame:
        static_cast<QGroupBox*>(control)->setTitle(text);
        break;
    case Kind::TextBox:
        static_cast<QLineEdit*>(control)->setText(text);
        break;
    case Kind::OptionButton:
    case Kind::CommandButton:
        static_cast<QAbstractButton*>(control)->setText(text);
        break;
    case Kind::Label:
    case Kind::ImageBox:
    case Kind::DrawingCanvas:
    case Kind::Slider:
        break;
    }
}

} // namespace

WindowBuilder::WindowBuilder(QWidget& window, const WindowFrame& frame,
                             std::span<const ControlRow> rows, std::span<const ControlTip> tips)
    : window_(window), rows_(rows) {
    // Before any control exists: Qt keeps the interface it first made for each.
    toolkit::installAccessibleInterfaces();
    window_.setWindowTitle(QString::fromUtf8(frame.caption));
    window_.resize(Pixels(frame.clientWidth), Pixels(frame.clientHeight));
    // A control lays its first text out in the font it inherits, before it has
    // its own: with the controls' font on the window, which shows no text of
    // its own, no font is loaded that nothing shows. The dialogs keep the
    // desktop's font.
    window_.setFont(OwnFont(FontStyle{}));
    for (const auto& row : rows_) {
        Slot& slot = slots_.at(Index(row.id));
        if (slot.control) {
            Refuse(row.name, "has two rows");
        }
        QWidget* container = &window_;
        if (row.container) {
            container = slots_.at(Index(*row.container)).control;
            if (!container) {
                Refuse(row.name, "comes before its container");
            }
        }
        slot.control = BuildControl(row, container);
        slot.row = &row;
        slot.back = row.backColour;
        if (row.kind == Kind::OptionButton && row.container) {
            // The option buttons of one frame form one exclusive group.
            QButtonGroup*& group = slots_.at(Index(*row.container)).options;
            if (!group) {
                group = new QButtonGroup(&window_);
            }
            group->addButton(static_cast<QRadioButton*>(slot.control));
        }
    }
    // A frame takes its font once what it holds has its own, so that none of
    // its controls is first laid out in it. A frame without a caption shows
    // nothing in its font, yet measures it as it paints: it keeps the default.
    for (const auto& row : rows_) {
        if (row.kind == Kind::Frame) {
            Built(row.id)->setFont(OwnFont(*row.text == '\0' ? FontStyle{} : row.font));
        }
    }
    StackOverlaps();
    CoverSliderEnds();
    NameForAssistiveTechnology();
    SetToolTips(tips);
    ApplyColours();
    SetTabOrder();
}

QWidget* WindowBuilder::BuildControl(const ControlRow& row, QWidget* container) {
    QWidget* control = nullptr;
    switch (row.kind) {
    case Kind::Frame:
        control = new QGroupBox(container);
        break;
    case Kind::Label: {
        // A caption lays its text out only when it is drawn, so it takes the
        // text at once.
        auto* label = new toolkit::Caption(QString::fromUtf8(row.text), container);
        label->setAlignment(TextAlignment(row.align) | Qt::AlignTop);
        control = label;
        break;
    }
    case Kind::TextBox: {
        auto* box = new toolkit::TextBox(QString(), container);
        box->setAlignment(TextAlignment(row.align) | Qt::AlignVCenter);
        box->setReadOnly((row.state & ReadOnly) != 0);
        control = box;
        break;
    }
    case Kind::OptionButton: {
        auto* option = new QRadioButton(container);
        option->setChecked((row.state & Selected) != 0);
        control = option;
        break;
    }
    case Kind::CommandButton:
        control = new toolkit::CommandButton(container);
        break;
    case Kind::ImageBox: {
        auto* box = new toolkit::ImageBox(container);
        box->setPixmap(QPixmap::fromImage(toolkit::ReadPngResource(QString::fromUtf8(row.text))));
        control = box;
        break;
    }
    case Kind::DrawingCanvas:
        // Every drawing sets its own pen width and fill colour before it uses
        // them, so a canvas starts with none of its own.
        control = new toolkit::DrawingCanvas(container);
        break;
    case Kind::Slider: {
        auto* slider = new toolkit::SliderControl(container);
        slider->setRange(row.minimum, row.maximum);
        slider->setValue(row.minimum);
        slider->setSingleStep(1);
        slider->setPageStep(10);
        slider->setTickPosition(QSlider::TicksBelow);
        slider->setTickInterval(10);
        control = slider;
        break;
    }
    }
    control->setObjectName(QString::fromLatin1(row.name));
    control->setGeometry(PixelRect(row));
    // A frame's font comes once its controls are built. Any other control's
    // text comes after its font, so that it is laid out once, in the font it
    // is shown in.
    if (row.kind != Kind::Frame) {
        control->setFont(OwnFont(row.font));
    }
    SetStartText(row, control);
    if ((row.state & Hidden) != 0) {
        control->hide();
    }
    return control;
}

QWidget* WindowBuilder::Built(ControlId id) const {
    QWidget* control = slots_.at(Index(id)).control;
    if (!control) {
        throw std::logic_error("control table: no row for control number " +
                               std::to_string(Index(id)));
    }
    return control;
}

QButtonGroup* WindowBuilder::OptionGroup(ControlId container) const {
    QButtonGroup* group = slots_.at(Index(container)).options;
    if (!group) {
        Built(container);
        Refuse(slots_.at(Index(container)).row->name, "holds no option buttons");
    }
    return group;
}

void WindowBuilder::RefuseKind(ControlId id, const char* className) const {
    Refuse(slots_.at(Index(id)).row->name, std::string("is not a ") + className);
}

// A row lies in front of the later rows it overlaps.
void WindowBuilder::StackOverlaps() {
    for (auto row = rows_.rbegin(); row != rows_.rend(); ++row) {
        Built(row->id)->raise();
    }
}

// Where another control overlaps the right end of a slider (the sediment box
// does), the slider's travel ends before it, so that the handle is never half
// hidden and both controls stay whole to the eye.
void WindowBuilder::CoverSliderEnds() {
    for (const auto& row : rows_) {
        if (row.kind != Kind::Slider) {
            continue;
        }
        const QRect slider = PixelRect(row);
        int covered = 0;
        for (const auto& other : rows_) {
            const QRect place = PixelRect(other);
            if (&other != &row && other.container == row.container && place.intersects(slider) &&
                place.left() > slider.left()) {
                covered = std::max(covered, slider.right() + 1 - place.left());
            }
        }
        Get<toolkit::SliderControl>(row.id)->setCoveredRight(covered);
    }
}

// Inputs and results are announced by the label that describes them.
void WindowBuilder::NameForAssistiveTechnology() {
    for (const auto& row : rows_) {
        QWidget* control = Built(row.id);
        if (row.describedBy.text) {
            control->setAccessibleName(QString::fromUtf8(row.describedBy.text));
        } else if (row.describedBy.label) {
            auto* label = Get<toolkit::Caption>(*row.describedBy.label);
            control->setAccessibleName(label->text());
            if (row.kind == Kind::TextBox) {
                label->setBuddy(control);
            }
        }
    }
}

void WindowBuilder::SetToolTips(std::span<const ControlTip> tips) {
    for (const auto& tip : tips) {
        Built(tip.control)->setToolTip(QString::fromUtf8(tip.text));
    }
}

// Tab follows TabIndex; Qt's focus chain skips what cannot take the focus
// (frames, labels, hidden boxes) and stops once at an exclusive option group.
void WindowBuilder::SetTabOrder() {
    std::vector<const ControlRow*> order;
    for (const auto& row : rows_) {
        if (row.kind != Kind::Frame && row.kind != Kind::Label) {
            order.push_back(&row);
        }
    }
    std::sort(order.begin(), order.end(),
              [](const ControlRow* a, const ControlRow* b) { return a->tabIndex < b->tabIndex; });
    if (order.empty()) {
        return;
    }
    firstTabStop_ = Built(order.front()->id);
    for (std::size_t i = 1; i < order.size(); ++i) {
        QWidget::setTabOrder(Built(order[i - 1]->id), Built(order[i]->id));
    }
}

void WindowBuilder::ApplyColours() {
    palettes_.clear();
    const QPalette system = QApplication::palette();
    for (const Slot& slot : slots_) {
        if (slot.control) {
            ApplyColours(slot, system);
        }
    }
}

// Controls of the same colours share one palette.
void WindowBuilder::ApplyColours(const Slot& slot, const QPalette& system) {
    const ControlRow& row = *slot.row;
    if (auto* canvas = qobject_cast<toolkit::DrawingCanvas*>(slot.control)) {
        canvas->setPenColour(ToColour(row.foreColour, system));
        canvas->setBackgroundColour(ToColour(slot.back, system));
    }
    const bool isBox = row.kind == Kind::TextBox;
    const auto same = [&](const SharedPalette& shared) {
        return shared.isBox == isBox && shared.fore == row.foreColour && shared.back == slot.back;
    };
    auto shared = std::find_if(palettes_.begin(), palettes_.end(), same);
    if (shared == palettes_.end()) {
        palettes_.push_back({isBox, row.foreColour, slot.back,
                             ControlPalette(row.kind, row.foreColour, slot.back, system)});
        shared = palettes_.end() - 1;
    }
    slot.control->setPalette(shared->palette);
}

void WindowBuilder::SetBackColour(QWidget* control, Colour colour) {
    for (Slot& slot : slots_) {
        if (slot.control == control) {
            slot.back = colour;
            ApplyColours(slot, QApplication::palette());
            return;
        }
    }
}

} // namespace drainage::window
