#include "window/design/DesignWindow.hpp"

#include "core/DesignFacts.hpp"
#include "core/MaterialNames.hpp"
#include "core/MetricUnits.hpp"
#include "core/NumericText.hpp"
#include "core/PipeQuestion.hpp"
#include "drainage/ProgramInfo.hpp"
#include "job/FileError.hpp"
#include "job/JobError.hpp"
#include "job/JobFile.hpp"
#include "job/JobForm.hpp"
#include "job/JobSheets.hpp"
#include "job/OutputFile.hpp"
#include "report/NetworkChart.hpp"
#include "report/ReportLibrary.hpp"
#include "tables/CsvFormatError.hpp"
#include "tables/FileSource.hpp"
#include "tables/OutputBuffer.hpp"
#include "toolkit/DocumentDialogs.hpp"
#include "window/design/PageCanvas.hpp"
#include "window/design/RunsFile.hpp"
#include "window/design/RunsWork.hpp"
#include "window/design/TabularText.hpp"
#include "work/CommandName.hpp"
#include "work/DrainSpacingRows.hpp"
#include "work/ExitStatus.hpp"
#include "work/JobCommand.hpp"
#include "work/LayoutFiles.hpp"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QSplitter>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolBar>
#include <QUndoCommand>
#include <QUndoStack>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <sstream>

namespace drainage::window {

namespace {

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

const QString ProgramTitle = QStringLiteral("Drainage Design");
const QString RecentKey = QStringLiteral("design/recent");
constexpr int RecentKept = 8;

// The label's text without its mnemonic, as a screen reader says it.
QString Plain(std::string_view label) {
    return Text(label).remove(QLatin1Char('&'));
}

// A figure as the eye reads it in a table: four significant figures, never in
// exponent form, in the file's decimal mark; any other text as it is.
QString ForTheEye(const QString& text) {
    const bool comma = text.contains(QLatin1Char(','));
    bool number = false;
    const double value =
        QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&number);
    if (!number || text.isEmpty()) {
        return text;
    }
    const double size = std::abs(value);
    QString shown;
    if (size >= 1000) {
        shown = QString::number(value, 'f', 0);
    } else if (size == 0) {
        shown = QStringLiteral("0");
    } else {
        const int decimals = std::max(0, 3 - static_cast<int>(std::floor(std::log10(size))));
        shown = QString::number(value, 'f', decimals);
        if (shown.contains(QLatin1Char('.'))) {
            while (shown.endsWith(QLatin1Char('0'))) {
                shown.chop(1);
            }
            if (shown.endsWith(QLatin1Char('.'))) {
                shown.chop(1);
            }
        }
    }
    return comma ? shown.replace(QLatin1Char('.'), QLatin1Char(',')) : shown;
}

QString FromStd(const std::string& text) {
    return QString::fromStdString(text);
}

QString WithUnit(QString text, std::string_view unit) {
    return unit.empty() ? text : text + QStringLiteral(" (") + Text(unit) + QLatin1Char(')');
}

// A step of the undo stack that does and undoes by the functions given.
class FunctionCommand : public QUndoCommand {
public:
    FunctionCommand(const QString& what, std::function<void()> redo, std::function<void()> undo)
        : QUndoCommand(what), redo_(std::move(redo)), undo_(std::move(undo)) {}
    void redo() override { redo_(); }
    void undo() override { undo_(); }

private:
    std::function<void()> redo_;
    std::function<void()> undo_;
};

// A figure typed in one system in the other, by the core's factors, to the
// 15 digits a box shows (so that a figure converted there and back reads as
// it was typed); a list's figures each so, between its separators as written
// (a comma or a semicolon; a semicolon alone where the comma is the decimal
// mark, as the network reads a cell). A text that is not figures (empty,
// `soil`, a typing slip) is left as it is.
QString ConvertedText(const QString& text, Quantity quantity, UnitSystem from, UnitSystem to,
                      bool decimalComma) {
    if (quantity == Quantity::Unitless || from == to || text.trimmed().isEmpty()) {
        return text;
    }
    const QString separators = decimalComma ? QStringLiteral(";") : QStringLiteral(",;");
    QString converted;
    qsizetype start = 0;
    while (start <= text.size()) {
        qsizetype end = start;
        while (end < text.size() && !separators.contains(text[end])) {
            ++end;
        }
        const QString written = text.mid(start, end - start);
        QString part = written.trimmed();
        if (decimalComma) {
            part.replace(QLatin1Char(','), QLatin1Char('.'));
        }
        bool number = false;
        const double value = part.toDouble(&number);
        if (!number) {
            return text;
        }
        QString figure = FromStd(
            PlainText(to == UnitSystem::Si ? ToMetric(quantity, value) : ToUs(quantity, value)));
        if (decimalComma) {
            figure.replace(QLatin1Char('.'), QLatin1Char(','));
        }
        // The blanks around the figure kept as typed.
        const qsizetype before = [&] {
            qsizetype blanks = 0;
            while (blanks < written.size() && written[blanks].isSpace()) {
                ++blanks;
            }
            return blanks;
        }();
        converted += written.left(before) + figure;
        const qsizetype after = written.size() - before - written.trimmed().size();
        converted += written.right(after);
        if (end < text.size()) {
            converted += text[end];
        }
        start = end + 1;
    }
    return converted;
}

} // namespace

DesignWindow::DesignWindow(toolkit::DocumentDialogs& dialogs, QStringList reportLibraryPlaces)
    : dialogs_(dialogs), loader_(std::move(reportLibraryPlaces)), undo_(new QUndoStack(this)) {
    setObjectName(QStringLiteral("frmDesign"));
    runs_ = new RunsModel(
        *undo_, [](const RunsTable&) { return RunsAnswer{}; }, this);

    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("tabPages"));
    pages_->setAccessibleName(QStringLiteral("Pages of the design"));
    pages_->setDocumentMode(true);
    pages_->addTab(BuildJobPage(), QStringLiteral("Job"));
    pages_->addTab(BuildSoilPage(), QStringLiteral("Soil and spacing"));
    pages_->addTab(BuildPipesPage(), QStringLiteral("Pipes"));
    pages_->addTab(BuildNetworkPage(), QStringLiteral("Network"));
    pages_->addTab(BuildReportPage(), QStringLiteral("Report"));
    // Shown as a page only for a job laid out across its field.
    planPage_ = BuildPlanPage();
    planPage_->hide();
    setCentralWidget(pages_);

    BuildActions();
    BuildMenus();
    BuildToolBar();
    BuildStatusBar();

    connect(undo_, &QUndoStack::cleanChanged, this, [this] { UpdateTitle(); });
    connect(runs_, &RunsModel::CalculationStarted, this, [this] {
        progress_->show();
        status_->setText(tr("Working the network out…"));
    });
    connect(runs_, &RunsModel::Calculated, this, [this] {
        progress_->hide();
        ShowBill();
        ShowChart();
        ShowReport();
    });
    NewJob();
    // Room for the runs' table and a sheet beside the form, in the desktop's
    // font, within the screen.
    const QFontMetrics metrics(font());
    QSize size(metrics.averageCharWidth() * 150, metrics.lineSpacing() * 46);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        size = size.boundedTo(screen->availableSize() * 9 / 10);
    }
    resize(size);
}

DesignWindow::~DesignWindow() {
    // The stack and the model go after the controls their signals would reach.
    disconnect(undo_, nullptr, this, nullptr);
    disconnect(runs_, nullptr, this, nullptr);
}

// ---- Actions, menus, tool bar, status bar ----------------------------------

void DesignWindow::BuildActions() {
    const auto make = [this](QAction*& action, const QString& text, const char* name,
                             QKeySequence::StandardKey key, const QString& tip, auto slot) {
        action = new QAction(text, this);
        action->setObjectName(QString::fromLatin1(name));
        if (key != QKeySequence::UnknownKey) {
            action->setShortcuts(key);
        }
        action->setStatusTip(tip);
        action->setToolTip(tip);
        connect(action, &QAction::triggered, this, slot);
    };
    using K = QKeySequence::StandardKey;
    make(newAction_, tr("&New"), "actNew", K::New, tr("Start a new, empty job"), [this] {
        if (MaySetJobAside()) {
            NewJob();
        }
    });
    make(openAction_, tr("&Open…"), "actOpen", K::Open, tr("Open a job file (.toml)"),
         [this] { OpenAsked(); });
    make(saveAction_, tr("&Save"), "actSave", K::Save,
         tr("Save the job file and its runs file beside it"), [this] { Save(); });
    make(saveAsAction_, tr("Save &As…"), "actSaveAs", K::SaveAs,
         tr("Save the job under another name"), [this] { SaveAs(); });
    make(importRunsAction_, tr("&Import runs…"), "actImportRuns", K::UnknownKey,
         tr("Read the runs from a CSV file, as the command line reads one (its separator, "
            "decimal mark and encoding), in place of the table's"),
         [this] { ImportRuns(); });
    make(exportRunsAction_, tr("&Export sized runs…"), "actExportRuns", K::UnknownKey,
         tr("Write the runs with their sizes as CSV, as the command line's job command does"),
         [this] { ExportSizedRuns(); });
    make(exportBillAction_, tr("Export &bill…"), "actExportBill", K::UnknownKey,
         tr("Write the bill of materials as CSV"), [this] { ExportBill(); });
    make(saveReportAction_, tr("Save &report…"), "actSaveReport", K::UnknownKey,
         tr("Save the job's report as PDF, SVG or PNG"), [this] { SaveReport(); });
    saveReportAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R));
    make(printAction_, tr("&Print…"), "actPrint", K::Print, tr("Print the job's report"),
         [this] { PrintReport(); });
    make(quitAction_, tr("&Quit"), "actQuit", K::Quit, tr("Close the design window"),
         [this] { close(); });
    undoAction_ = undo_->createUndoAction(this, tr("&Undo"));
    undoAction_->setObjectName(QStringLiteral("actUndo"));
    undoAction_->setShortcuts(K::Undo);
    redoAction_ = undo_->createRedoAction(this, tr("&Redo"));
    redoAction_->setObjectName(QStringLiteral("actRedo"));
    redoAction_->setShortcuts(K::Redo);
    make(cutAction_, tr("Cu&t"), "actCut", K::Cut, tr("Cut the selected cells"),
         [this] { CutCells(); });
    make(copyAction_, tr("&Copy"), "actCopy", K::Copy,
         tr("Copy the selected cells, tab-separated, as spreadsheets take them"),
         [this] { CopyCells(); });
    make(pasteAction_, tr("&Paste"), "actPaste", K::Paste,
         tr("Paste a block of cells copied from a spreadsheet, with or without its header"),
         [this] { PasteCells(); });
    make(insertRunAction_, tr("&Insert run"), "actInsertRun", K::UnknownKey,
         tr("Insert an empty run above the current one"), [this] { InsertRun(); });
    insertRunAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert));
    make(deleteRunAction_, tr("&Delete run"), "actDeleteRun", K::UnknownKey,
         tr("Delete the runs of the selected cells"), [this] { DeleteRuns(); });
    deleteRunAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    make(guideAction_, tr("The &guide"), "actGuide", K::HelpContents,
         tr("How a design is worked in this window"), [this] { ShowGuide(); });
    make(aboutAction_, tr("&About"), "actAbout", K::UnknownKey,
         tr("The program's name and version"), [this] { ShowAbout(); });
    // The table's editing commands act on the focused box where one is.
    for (QAction* action : {cutAction_, copyAction_, pasteAction_}) {
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    }
}

void DesignWindow::BuildMenus() {
    QMenu* file = menuBar()->addMenu(tr("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    file->addAction(newAction_);
    file->addAction(openAction_);
    recentMenu_ = file->addMenu(tr("Open Re&cent"));
    recentMenu_->setObjectName(QStringLiteral("mnuRecent"));
    connect(recentMenu_, &QMenu::aboutToShow, this, [this] { FillRecentMenu(); });
    FillRecentMenu();
    file->addSeparator();
    file->addAction(saveAction_);
    file->addAction(saveAsAction_);
    file->addSeparator();
    file->addAction(importRunsAction_);
    file->addAction(exportRunsAction_);
    file->addAction(exportBillAction_);
    file->addAction(saveReportAction_);
    file->addAction(printAction_);
    file->addSeparator();
    file->addAction(quitAction_);

    QMenu* edit = menuBar()->addMenu(tr("&Edit"));
    edit->setObjectName(QStringLiteral("mnuEdit"));
    edit->addAction(undoAction_);
    edit->addAction(redoAction_);
    edit->addSeparator();
    edit->addAction(cutAction_);
    edit->addAction(copyAction_);
    edit->addAction(pasteAction_);
    edit->addSeparator();
    edit->addAction(insertRunAction_);
    edit->addAction(deleteRunAction_);

    QMenu* view = menuBar()->addMenu(tr("&View"));
    view->setObjectName(QStringLiteral("mnuView"));
    // The pages, in the menu with mnemonics of their own (the tabs have none,
    // so that no page's label shares its letter).
    const QStringList pageItems = {tr("&Job"), tr("&Soil and spacing"), tr("&Pipes"),
                                   tr("&Network"), tr("&Report")};
    for (int page = 0; page < pages_->count(); ++page) {
        auto* go = view->addAction(pageItems[page]);
        go->setToolTip(tr("Show the %1 page").arg(pages_->tabText(page)));
        go->setObjectName(QStringLiteral("actPage%1").arg(page + 1));
        go->setShortcut(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_1 + page)));
        connect(go, &QAction::triggered, this, [this, page] { pages_->setCurrentIndex(page); });
    }
    planPageAction_ = view->addAction(tr("P&lan"));
    planPageAction_->setToolTip(tr("Show the Plan page: the field the runs were laid out across"));
    planPageAction_->setObjectName(QStringLiteral("actPagePlan"));
    planPageAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_6));
    planPageAction_->setVisible(false);
    connect(planPageAction_, &QAction::triggered, this,
            [this] { pages_->setCurrentWidget(planPage_); });
    view->addSeparator();
    QAction* statusShown = view->addAction(tr("S&tatus bar"));
    statusShown->setObjectName(QStringLiteral("actStatusBar"));
    statusShown->setCheckable(true);
    statusShown->setChecked(true);
    connect(statusShown, &QAction::toggled, this, [this](bool on) { statusBar()->setVisible(on); });

    QMenu* help = menuBar()->addMenu(tr("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    help->addAction(guideAction_);
    help->addAction(aboutAction_);
}

void DesignWindow::BuildToolBar() {
    QToolBar* bar = addToolBar(tr("File"));
    bar->setObjectName(QStringLiteral("tbrFile"));
    bar->setAccessibleName(tr("File commands"));
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    const auto icon = [this](QStyle::StandardPixmap pixmap) {
        return style()->standardIcon(pixmap);
    };
    openAction_->setIcon(
        QIcon::fromTheme(QStringLiteral("document-open"), icon(QStyle::SP_DialogOpenButton)));
    saveAction_->setIcon(
        QIcon::fromTheme(QStringLiteral("document-save"), icon(QStyle::SP_DialogSaveButton)));
    saveReportAction_->setIcon(
        QIcon::fromTheme(QStringLiteral("document-export"), icon(QStyle::SP_FileIcon)));
    printAction_->setIcon(QIcon::fromTheme(QStringLiteral("document-print"),
                                           icon(QStyle::SP_FileDialogDetailedView)));
    for (QAction* action : {openAction_, saveAction_, saveReportAction_, printAction_}) {
        bar->addAction(action);
    }
}

void DesignWindow::BuildStatusBar() {
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("lblStatus"));
    status_->setAccessibleName(tr("Status"));
    statusBar()->addWidget(status_, 1);
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("prgNetwork"));
    progress_->setAccessibleName(tr("Working the network out"));
    progress_->setToolTip(tr("The network is being worked out; the table stays usable"));
    // No share of the work is known while the network is worked out as one.
    progress_->setRange(0, 0);
    progress_->hide();
    statusBar()->addPermanentWidget(progress_);
}

// ---- Pages ------------------------------------------------------------------

QLineEdit* DesignWindow::ResultBox(const QString& name, const QString& accessible,
                                   const QString& tip) {
    auto* box = new QLineEdit(this);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setAccessibleName(accessible);
    box->setToolTip(tip);
    return box;
}

QWidget* DesignWindow::BuildFormPage(DesignPage page) {
    auto* widget = new QWidget(this);
    auto* form = new QFormLayout(widget);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    for (const FormField& field : JobFormFields()) {
        if (field.page != page) {
            continue;
        }
        QWidget* control = nullptr;
        const QString name =
            QStringLiteral("fld_") + Text(field.key).replace(QLatin1Char('.'), QLatin1Char('_'));
        if (field.choices.empty()) {
            auto* box = new QLineEdit(widget);
            connect(box, &QLineEdit::textEdited, this, [this] { FormEdited(); });
            control = box;
        } else {
            auto* list = new QComboBox(widget);
            for (const std::string_view choice : field.choices) {
                list->addItem(Text(choice));
            }
            if (field.key == "job.units") {
                connect(list, &QComboBox::activated, this, [this] { UnitsChosen(); });
            } else {
                connect(list, &QComboBox::activated, this, [this] { FormEdited(); });
            }
            control = list;
        }
        control->setObjectName(name);
        auto* label = new QLabel(Text(field.label), widget);
        label->setBuddy(control);
        form->addRow(label, control);
        fields_[std::string(field.key)] = control;
        fieldLabels_[std::string(field.key)] = label;
    }
    return widget;
}

QWidget* DesignWindow::BuildJobPage() {
    auto* widget = new QWidget(this);
    auto* columns = new QHBoxLayout(widget);
    QWidget* form = BuildFormPage(DesignPage::Job);
    auto* layout = static_cast<QFormLayout*>(form->layout());
    // The title block on the left, the design's figures on the right.
    auto* title = new QGroupBox(tr("The title block"), widget);
    auto* titleForm = new QFormLayout(title);
    titleForm->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    auto* design = new QGroupBox(tr("The design"), widget);
    auto* designForm = new QFormLayout(design);
    designForm->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    for (const FormField& field : JobFormFields()) {
        if (field.page != DesignPage::Job) {
            continue;
        }
        QWidget* control = fields_.at(std::string(field.key));
        QLabel* label = fieldLabels_.at(std::string(field.key));
        layout->removeWidget(control);
        layout->removeWidget(label);
        QFormLayout* into = field.key.starts_with("job.") ? titleForm : designForm;
        into->addRow(label, control);
    }
    delete form;
    columns->addWidget(title, 1);
    columns->addWidget(design, 1);
    return widget;
}

QWidget* DesignWindow::BuildSoilPage() {
    auto* widget = new QWidget(this);
    auto* columns = new QHBoxLayout(widget);
    auto* soil = new QGroupBox(tr("The soil and the drains"), widget);
    auto* soilLayout = new QVBoxLayout(soil);
    soilLayout->addWidget(BuildFormPage(DesignPage::Soil));
    columns->addWidget(soil, 1);

    auto* answer = new QGroupBox(tr("The spacing"), widget);
    auto* form = new QFormLayout(answer);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    spacingSolved_ = ResultBox(QStringLiteral("txtSpacingSolved"), {}, {});
    spacingRounded_ = ResultBox(QStringLiteral("txtSpacingRounded"), {}, {});
    depthD_ = ResultBox(QStringLiteral("txtDepthD"), {}, {});
    tableHeight_ = ResultBox(QStringLiteral("txtTableHeight"), {}, {});
    for (QLineEdit* box : {spacingSolved_, spacingRounded_, depthD_, tableHeight_}) {
        auto* label = new QLabel(answer);
        label->setBuddy(box);
        form->addRow(label, box);
    }
    plannedSpacing_ = new QLineEdit(answer);
    plannedSpacing_->setObjectName(QStringLiteral("txtPlannedSpacing"));
    connect(plannedSpacing_, &QLineEdit::textEdited, this, [this] { WorkOutSpacing(); });
    plannedRate_ = ResultBox(QStringLiteral("txtPlannedRate"), {}, {});
    plannedVerdict_ = ResultBox(QStringLiteral("txtPlannedVerdict"), tr("Planned spacing drains"),
                                tr("Whether the planned spacing drains the coefficient or is too "
                                   "wide"));
    for (QLineEdit* box : {plannedSpacing_, plannedRate_, plannedVerdict_}) {
        auto* label = new QLabel(answer);
        label->setBuddy(box);
        form->addRow(label, box);
    }
    soilStatus_ = new QLabel(answer);
    soilStatus_->setObjectName(QStringLiteral("lblSoilStatus"));
    soilStatus_->setWordWrap(true);
    soilStatus_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    soilStatus_->setToolTip(tr("What the soil came to, or why it is not worked out: select it "
                               "to copy it"));
    form->addRow(soilStatus_);
    columns->addWidget(answer, 1);
    return widget;
}

QWidget* DesignWindow::BuildPipesPage() {
    auto* widget = new QWidget(this);
    auto* columns = new QHBoxLayout(widget);
    auto* question = new QGroupBox(tr("One line"), widget);
    auto* form = new QFormLayout(question);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    pipeQuestion_ = new QComboBox(question);
    pipeQuestion_->setObjectName(QStringLiteral("cboPipeQuestion"));
    pipeQuestion_->addItems({tr("Smallest diameter that carries it"),
                             tr("Least grade for the diameter"), tr("Check a planned pipe")});
    pipeKind_ = new QComboBox(question);
    pipeKind_->setObjectName(QStringLiteral("cboPipeKind"));
    pipeKind_->addItems({tr("A lateral, its length at a spacing"), tr("A main, its area")});
    pipeLength_ = new QLineEdit(question);
    pipeLength_->setObjectName(QStringLiteral("txtPipeLength"));
    pipeSpacing_ = new QLineEdit(question);
    pipeSpacing_->setObjectName(QStringLiteral("txtPipeSpacing"));
    pipeDiameter_ = new QLineEdit(question);
    pipeDiameter_->setObjectName(QStringLiteral("txtPipeDiameter"));
    pipeSlope_ = new QLineEdit(question);
    pipeSlope_->setObjectName(QStringLiteral("txtPipeSlope"));
    // The one line starts as the lateral window starts, a lateral of 1000.
    pipeLength_->setText(QStringLiteral("1000"));
    pipeSpacing_->setText(Text(StartSpacing));
    pipeDiameter_->setText(Text(StartDiameter));
    pipeSlope_->setText(Text(StartSlope));
    for (QComboBox* list : {pipeQuestion_, pipeKind_}) {
        list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        list->setMinimumContentsLength(16);
    }
    for (QWidget* control : std::initializer_list<QWidget*>{
             pipeQuestion_, pipeKind_, pipeLength_, pipeSpacing_, pipeDiameter_, pipeSlope_}) {
        auto* label = new QLabel(question);
        label->setBuddy(control);
        form->addRow(label, control);
    }
    for (QComboBox* list : {pipeQuestion_, pipeKind_}) {
        connect(list, &QComboBox::activated, this, [this] { WorkOutPipe(); });
    }
    for (QLineEdit* box : {pipeLength_, pipeSpacing_, pipeDiameter_, pipeSlope_}) {
        connect(box, &QLineEdit::textEdited, this, [this] { WorkOutPipe(); });
    }
    columns->addWidget(question, 1);

    auto* answer = new QGroupBox(tr("The answer"), widget);
    auto* answerLayout = new QVBoxLayout(answer);
    pipeFiguresBox_ = new QWidget(answer);
    auto* figures = new QFormLayout;
    figures->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    pipeFiguresBox_->setLayout(figures);
    answerLayout->addWidget(pipeFiguresBox_);
    pipeStatus_ = new QLabel(answer);
    pipeStatus_->setObjectName(QStringLiteral("lblPipeStatus"));
    pipeStatus_->setWordWrap(true);
    answerLayout->addWidget(pipeStatus_);
    answerLayout->addStretch(1);
    columns->addWidget(answer, 1);
    return widget;
}

QWidget* DesignWindow::BuildNetworkPage() {
    auto* split = new QSplitter(Qt::Vertical, this);
    split->setObjectName(QStringLiteral("splNetwork"));
    runsView_ = new QTableView(split);
    runsView_->setObjectName(QStringLiteral("tblRuns"));
    runsView_->setAccessibleName(tr("Runs of the network"));
    runsView_->setToolTip(tr("One run a row; the sized columns on the right follow every edit. "
                             "F2 edits a cell; a marked cell says why as its tip."));
    runsView_->setModel(runs_);
    runsView_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    runsView_->setEditTriggers(QAbstractItemView::DoubleClicked |
                               QAbstractItemView::EditKeyPressed |
                               QAbstractItemView::AnyKeyPressed);
    runsView_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // Rows of one height: a header sized to each row's contents would measure
    // every one of a hundred thousand runs.
    runsView_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    runsView_->verticalHeader()->setDefaultSectionSize(runsView_->fontMetrics().height() * 3 / 2);
    runsView_->setTabKeyNavigation(false);
    connect(runs_, &QAbstractItemModel::modelReset, runsView_,
            [this] { runsView_->resizeColumnsToContents(); });

    auto* below = new QSplitter(Qt::Horizontal, split);
    bill_ = new QStandardItemModel(this);
    billView_ = new QTableView(below);
    billView_->setObjectName(QStringLiteral("tblBill"));
    billView_->setAccessibleName(tr("Bill of materials"));
    billView_->setToolTip(tr("The pipe of each material and diameter the runs take, in total"));
    billView_->setModel(bill_);
    billView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    billView_->setTabKeyNavigation(false);
    billView_->verticalHeader()->setDefaultSectionSize(billView_->fontMetrics().height() * 3 / 2);
    chart_ = new PageCanvas(below);
    chart_->setObjectName(QStringLiteral("picNetworkChart"));
    chart_->setAccessibleName(tr("Network chart"));
    chart_->setAccessibleDescription(
        tr("Each run's design flow against its grade, over the capacity of each diameter"));
    chart_->setToolTip(tr("The runs' design flow against grade, with each diameter's capacity"));
    below->addWidget(billView_);
    below->addWidget(chart_);
    split->addWidget(runsView_);
    split->addWidget(below);
    below->setStretchFactor(0, 2);
    below->setStretchFactor(1, 3);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 1);
    return split;
}

QWidget* DesignWindow::BuildReportPage() {
    auto* widget = new QWidget(this);
    auto* layout = new QVBoxLayout(widget);
    auto* commands = new QHBoxLayout;
    auto* save = new QPushButton(tr("Save report…"), widget);
    save->setObjectName(QStringLiteral("cmdSaveReport"));
    save->setToolTip(tr("Save the job's report as PDF, SVG or PNG"));
    connect(save, &QPushButton::clicked, this, [this] { SaveReport(); });
    auto* print = new QPushButton(tr("Print…"), widget);
    print->setObjectName(QStringLiteral("cmdPrint"));
    print->setToolTip(tr("Print the job's report"));
    connect(print, &QPushButton::clicked, this, [this] { PrintReport(); });
    reportStatus_ = new QLabel(widget);
    reportStatus_->setObjectName(QStringLiteral("lblReportStatus"));
    commands->addWidget(save);
    commands->addWidget(print);
    commands->addWidget(reportStatus_, 1);
    layout->addLayout(commands);
    auto* scroll = new QScrollArea(widget);
    scroll->setObjectName(QStringLiteral("scrReport"));
    scroll->setAccessibleName(tr("Report sheets"));
    scroll->setToolTip(tr("The sheets of the job's report, as they print"));
    scroll->setWidgetResizable(true);
    previews_ = new QWidget(scroll);
    previewPages_ = new QVBoxLayout(previews_);
    scroll->setWidget(previews_);
    layout->addWidget(scroll, 1);
    return widget;
}

QWidget* DesignWindow::BuildPlanPage() {
    auto* widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("pagPlan"));
    auto* layout = new QVBoxLayout(widget);
    auto* commands = new QHBoxLayout;
    auto* save = new QPushButton(tr("Save plan…"), widget);
    save->setObjectName(QStringLiteral("cmdSavePlan"));
    save->setToolTip(tr("Save the plan of the field as PDF, SVG or PNG"));
    connect(save, &QPushButton::clicked, this, [this] { SavePlan(); });
    commands->addWidget(save);
    commands->addStretch(1);
    layout->addLayout(commands);
    planCanvas_ = new PageCanvas(widget);
    planCanvas_->setObjectName(QStringLiteral("picPlan"));
    planCanvas_->setAccessibleName(tr("Plan of the field"));
    planCanvas_->setAccessibleDescription(
        tr("The field, the laterals and the main laid across it with their ids, the outlet, a "
           "north arrow and a scale bar"));
    planCanvas_->setToolTip(tr("The runs laid out across the field, as the report's plan sheet "
                               "draws them"));
    layout->addWidget(planCanvas_, 1);
    return widget;
}

void DesignWindow::ShowPlan() {
    const int at = pages_->indexOf(planPage_);
    planPageAction_->setVisible(plan_.has_value());
    if (!plan_) {
        if (at >= 0) {
            pages_->removeTab(at);
            planPage_->hide();
        }
        planCanvas_->SetSheet({11, 8.5}, {});
        return;
    }
    if (at < 0) {
        pages_->addTab(planPage_, QStringLiteral("Plan"));
    }
    planCanvas_->SetSheet({11, 8.5}, [this](QPainter& painter, const QRectF& page) {
        report::ReportLibrary* library = Library({}, false);
        if (library != nullptr && plan_) {
            // Drawn in points on a landscape Letter page, scaled to the canvas.
            const QSizeF size = library->SheetSize(report::Paper::Letter).transposed();
            painter.translate(page.topLeft());
            painter.scale(page.width() / size.width(), page.height() / size.height());
            const double margin = 18;
            library->DrawPlan(
                painter, QRectF(QPointF(margin, margin), size - QSizeF(2 * margin, 2 * margin)),
                *plan_);
        }
    });
    QString failure;
    if (loader_.Library(failure) == nullptr) {
        planCanvas_->SetSheet({11, 8.5}, {});
        planCanvas_->SetEmptyText(tr("The plan is drawn by the report library: %1.").arg(failure));
    }
}

void DesignWindow::SavePlan() {
    const QString title = tr("Save the plan");
    report::ReportLibrary* library = Library(title, true);
    if (library == nullptr || !plan_) {
        return;
    }
    const std::optional<QString> path =
        dialogs_.getSaveFileName(title, ReportName() + QStringLiteral("-plan.pdf"),
                                 {tr("PDF (*.pdf)"), tr("SVG (*.svg)"), tr("PNG (*.png)")});
    if (!path) {
        return;
    }
    if (const std::optional<std::string> failure =
            library->SavePlan({path->toStdString()}, *plan_)) {
        dialogs_.showMessage(QMessageBox::Critical, title,
                             tr("The plan was not saved: %1.").arg(FromStd(*failure)));
        return;
    }
    status_->setText(tr("Saved the plan as %1.").arg(QFileInfo(*path).fileName()));
}

// ---- The job ----------------------------------------------------------------

void DesignWindow::UpdateTitle() {
    const QString file = path_.isEmpty() ? tr("untitled") : QFileInfo(path_).fileName();
    const auto* project = qobject_cast<QLineEdit*>(fields_.at("job.project"));
    const QString name = project->text().trimmed();
    setWindowTitle((name.isEmpty() ? QString() : name + QStringLiteral(" – ")) + file +
                   QStringLiteral("[*] – ") + ProgramTitle);
    setWindowModified(Unsaved());
}

bool DesignWindow::Unsaved() const {
    return formChanged_ || !undo_->isClean();
}

void DesignWindow::UpdateUnits() {
    const auto* units = qobject_cast<QComboBox*>(fields_.at("job.units"));
    const bool si = units->currentText() == QStringLiteral("si");
    for (const FormField& field : JobFormFields()) {
        QWidget* control = fields_.at(std::string(field.key));
        const std::string_view unit = si ? field.siUnit : field.usUnit;
        fieldLabels_.at(std::string(field.key))->setText(WithUnit(Text(field.label), unit));
        control->setAccessibleName(WithUnit(Plain(field.label), unit));
        control->setToolTip(WithUnit(Text(field.tip), unit));
    }
    const auto name = [si](QWidget* control, const QString& label, std::string_view us,
                           std::string_view metric, const QString& tip) {
        const std::string_view unit = si ? metric : us;
        auto* buddy = qobject_cast<QLabel*>([control]() -> QWidget* {
            for (auto* label : control->parentWidget()->findChildren<QLabel*>()) {
                if (label->buddy() == control) {
                    return label;
                }
            }
            return nullptr;
        }());
        if (buddy != nullptr) {
            buddy->setText(WithUnit(label, unit));
        }
        control->setAccessibleName(WithUnit(QString(label).remove(QLatin1Char('&')), unit));
        control->setToolTip(WithUnit(tip, unit));
    };
    name(spacingSolved_, tr("Spacing as &solved"), "feet", "m",
         tr("The spacing at which the soil drains the coefficient"));
    name(spacingRounded_, tr("Spacing r&ounded down"), "feet", "m",
         tr("The spacing laid: rounded down to a whole foot (a whole half metre in SI)"));
    name(depthD_, tr("Equivalent de&pth d"), "feet", "m",
         tr("Hooghoudt's equivalent depth at the rounded spacing"));
    name(tableHeight_, tr("Water-table heigh&t h"), "feet", "m",
         tr("The height of the midway water table above the drains"));
    name(plannedSpacing_, tr("Pla&nned spacing"), "feet", "m",
         tr("A spacing to check: the rate it drains"));
    name(plannedRate_, tr("Rate it drains"), "inch/day", "mm/day",
         tr("The drainage rate the planned spacing achieves"));
    name(plannedVerdict_, tr("Planned spacing drains"), "", "",
         tr("Whether the planned spacing drains the coefficient, or is too wide"));
    name(pipeQuestion_, tr("&Question"), "", "",
         tr("What is asked of the pipe: the smallest listed diameter that carries the flow, the "
            "least grade at which the diameter carries it, or the share a planned pipe uses"));
    name(pipeKind_, tr("&Line"), "", "",
         tr("A lateral carries the water of its length at the spacing; a main that of its area"));
    name(pipeLength_, tr("Length or &area"), "feet or acres", "m or ha",
         tr("The lateral's length, or the area the main drains"));
    name(pipeSpacing_, tr("&Spacing"), "feet", "m", tr("The lateral's spacing"));
    name(pipeDiameter_, tr("&Diameter"), "inches", "mm",
         tr("The inside diameter, for the least grade and the check"));
    name(pipeSlope_, tr("&Grade"), "%", "%", tr("The pipe's grade, for the size and the check"));
}

void DesignWindow::FormEdited() {
    if (showing_) {
        return;
    }
    formChanged_ = true;
    UpdateUnits();
    UpdateTitle();
    WorkOut();
}

void DesignWindow::WorkOut() {
    WorkOutSpacing();
    WorkOutPipe();
    UpdateCalculation();
    runs_->Recalculate();
}

bool DesignWindow::MaySetJobAside() {
    if (!Unsaved()) {
        return true;
    }
    const QString file = path_.isEmpty() ? tr("The new job") : QFileInfo(path_).fileName();
    switch (dialogs_.askUnsaved(ProgramTitle,
                                tr("%1 has changes that are not saved. Save them?").arg(file))) {
    case toolkit::DocumentDialogs::UnsavedChoice::Save:
        return Save();
    case toolkit::DocumentDialogs::UnsavedChoice::Discard:
        return true;
    case toolkit::DocumentDialogs::UnsavedChoice::Cancel:
        return false;
    }
    return false;
}

void DesignWindow::closeEvent(QCloseEvent* event) {
    if (MaySetJobAside()) {
        event->accept();
    } else {
        event->ignore();
    }
}

bool DesignWindow::Save() {
    if (path_.isEmpty()) {
        return SaveAs();
    }
    return SaveTo(path_);
}

bool DesignWindow::SaveAs() {
    const QString suggested = path_.isEmpty() ? tr("job.toml") : path_;
    const std::optional<QString> path =
        dialogs_.getSaveFileName(tr("Save the job"), suggested, {tr("Job files (*.toml)")});
    return path && SaveTo(*path);
}

void DesignWindow::OpenAsked() {
    if (!MaySetJobAside()) {
        return;
    }
    const QString folder = path_.isEmpty() ? QString() : QFileInfo(path_).absolutePath();
    const std::optional<QString> path = dialogs_.getOpenFileName(
        tr("Open a job"), folder, {tr("Job files (*.toml)"), tr("All files (*)")});
    if (path) {
        OpenJob(*path);
    }
}

void DesignWindow::OpenRecent(const QString& path) {
    if (MaySetJobAside()) {
        OpenJob(path);
    }
}

void DesignWindow::RememberRecent(const QString& path) {
    QSettings settings;
    QStringList recent = settings.value(RecentKey).toStringList();
    const QString absolute = QFileInfo(path).absoluteFilePath();
    recent.removeAll(absolute);
    recent.prepend(absolute);
    while (recent.size() > RecentKept) {
        recent.removeLast();
    }
    settings.setValue(RecentKey, recent);
}

void DesignWindow::FillRecentMenu() {
    recentMenu_->clear();
    const QStringList recent = QSettings().value(RecentKey).toStringList();
    int number = 1;
    for (const QString& path : recent) {
        QAction* open = recentMenu_->addAction(
            QStringLiteral("&%1 %2").arg(number++).arg(QFileInfo(path).fileName()));
        open->setToolTip(path);
        open->setStatusTip(path);
        connect(open, &QAction::triggered, this, [this, path] { OpenRecent(path); });
    }
    recentMenu_->setEnabled(!recent.isEmpty());
}

// ---- Edit -------------------------------------------------------------------

QList<QStringList> DesignWindow::SelectedBlock() const {
    const QModelIndexList selected = runsView_->selectionModel()->selectedIndexes();
    if (selected.isEmpty()) {
        return {};
    }
    std::set<int> rows;
    std::set<int> columns;
    for (const QModelIndex& index : selected) {
        rows.insert(index.row());
        columns.insert(index.column());
    }
    QList<QStringList> block;
    for (const int row : rows) {
        QStringList cells;
        for (const int column : columns) {
            cells.append(runs_->index(row, column).data().toString());
        }
        block.append(cells);
    }
    return block;
}

void DesignWindow::CopyCells() {
    if (auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
        box->copy();
        return;
    }
    const QList<QStringList> block = SelectedBlock();
    if (!block.isEmpty()) {
        QGuiApplication::clipboard()->setText(WriteTabular(block));
    }
}

void DesignWindow::CutCells() {
    if (auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
        box->cut();
        return;
    }
    CopyCells();
    std::vector<std::pair<QModelIndex, QString>> cleared;
    for (const QModelIndex& index : runsView_->selectionModel()->selectedIndexes()) {
        cleared.emplace_back(index, QString());
    }
    runs_->SetCells(tr("Cut"), cleared);
}

void DesignWindow::PasteCells() {
    if (auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
        box->paste();
        return;
    }
    const QList<QStringList> block = ReadTabular(QGuiApplication::clipboard()->text());
    if (!runs_->PasteBlock(runsView_->currentIndex(), block)) {
        status_->setText(tr("Nothing to paste: the clipboard holds no cells."));
    }
}

void DesignWindow::InsertRun() {
    const QModelIndex current = runsView_->currentIndex();
    const int at = current.isValid() ? current.row() : runs_->rowCount();
    runs_->InsertRuns(at, 1);
    pages_->setCurrentWidget(runsView_->parentWidget());
    runsView_->selectionModel()->setCurrentIndex(runs_->index(at, 0),
                                                 QItemSelectionModel::ClearAndSelect);
    runsView_->setFocus();
}

void DesignWindow::DeleteRuns() {
    std::vector<int> rows;
    for (const QModelIndex& index : runsView_->selectionModel()->selectedIndexes()) {
        rows.push_back(index.row());
    }
    if (rows.empty() && runsView_->currentIndex().isValid()) {
        rows.push_back(runsView_->currentIndex().row());
    }
    runs_->RemoveRuns(std::move(rows));
}

} // namespace drainage::window

namespace drainage::window {

namespace {

std::string Std(const QString& text) {
    return text.toStdString();
}

} // namespace

QString DesignWindow::FieldText(std::string_view key) const {
    QWidget* control = fields_.at(std::string(key));
    if (auto* box = qobject_cast<QLineEdit*>(control)) {
        return box->text();
    }
    return qobject_cast<QComboBox*>(control)->currentText();
}

void DesignWindow::SetFieldText(std::string_view key, const QString& text) {
    QWidget* control = fields_.at(std::string(key));
    if (auto* box = qobject_cast<QLineEdit*>(control)) {
        box->setText(text);
        box->setCursorPosition(0);
        return;
    }
    auto* list = qobject_cast<QComboBox*>(control);
    list->setCurrentIndex(std::max(0, list->findText(text)));
}

void DesignWindow::WorkOutPipe() {
    PipeQuestionTexts texts;
    texts.question = static_cast<PipeQuestion>(pipeQuestion_->currentIndex());
    texts.units = FieldText("job.units") == QStringLiteral("si") ? UnitSystem::Si : UnitSystem::Us;
    texts.dc = Std(FieldText("design.dc"));
    const QString material = FieldText("design.material");
    for (std::size_t i = 0; i < MaterialNames.size(); ++i) {
        if (material == Text(MaterialNames[i])) {
            texts.material = NamedMaterials[i];
        }
    }
    texts.n = Std(FieldText("design.n"));
    if (const QString sediment = FieldText("design.sediment"); !sediment.trimmed().isEmpty()) {
        texts.sediment = Std(sediment);
    }
    if (const QString least = FieldText("design.min_velocity"); !least.trimmed().isEmpty()) {
        texts.minVelocity = Std(least);
    }
    for (const QString& diameter :
         FieldText("design.diameters").split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        texts.diameters.push_back(Std(diameter.trimmed()));
    }
    if (pipeKind_->currentIndex() == 0) {
        texts.length = Std(pipeLength_->text());
        texts.spacing = Std(pipeSpacing_->text());
    } else {
        texts.area = Std(pipeLength_->text());
    }
    texts.diameter = Std(pipeDiameter_->text());
    texts.slope = Std(pipeSlope_->text());
    pipeSpacing_->setEnabled(pipeKind_->currentIndex() == 0);
    pipeDiameter_->setEnabled(texts.question != PipeQuestion::Size);
    pipeSlope_->setEnabled(texts.question != PipeQuestion::MinSlope);

    auto* form = static_cast<QFormLayout*>(pipeFiguresBox_->layout());
    std::vector<PipeFigure> figures;
    QString status;
    try {
        const PipeQuestionAnswer answer = AnswerPipeQuestion(texts);
        figures = answer.figures;
        status = Text(VerdictText(answer.answer.verdict, texts.question == PipeQuestion::Check));
        if (answer.answer.verdict == SizingVerdict::BelowMinimumVelocity) {
            status += tr(": fine soil may settle in it");
        }
    } catch (const std::exception& failure) {
        status = tr("Not worked out: %1").arg(QString::fromStdString(failure.what()));
    }
    while (pipeFigures_.size() < figures.size()) {
        QLineEdit* box =
            ResultBox(QStringLiteral("txtPipeFigure%1").arg(pipeFigures_.size() + 1), {}, {});
        auto* label = new QLabel(pipeFiguresBox_);
        label->setBuddy(box);
        form->addRow(label, box);
        pipeFigures_.push_back(box);
    }
    for (std::size_t i = 0; i < pipeFigures_.size(); ++i) {
        const bool shown = i < figures.size();
        form->setRowVisible(static_cast<int>(i), shown);
        if (!shown) {
            continue;
        }
        const QString label = Text(figures[i].label);
        pipeFigures_[i]->setText(ForTheEye(QString::fromStdString(figures[i].text)));
        pipeFigures_[i]->setCursorPosition(0);
        pipeFigures_[i]->setAccessibleName(label);
        pipeFigures_[i]->setToolTip(label);
        qobject_cast<QLabel*>(form->itemAt(static_cast<int>(i), QFormLayout::LabelRole)->widget())
            ->setText(label);
    }
    pipeStatus_->setText(status);
    pipeStatus_->setAccessibleName(tr("Pipe verdict: %1").arg(status));
}

report::ReportLibrary* DesignWindow::Library(const QString& title, bool say) {
    QString failure;
    report::ReportLibrary* library = loader_.Library(failure);
    if (library == nullptr && say) {
        dialogs_.showMessage(QMessageBox::Critical, title,
                             tr("The report library is needed: %1.").arg(failure));
    }
    return library;
}

// Drawn by the library, in points, onto the page's place in a canvas.
void DesignWindow::PaintSheet(QPainter& painter, const QRectF& page, std::size_t sheet) {
    report::ReportLibrary* library = Library({}, false);
    const std::shared_ptr<const job::JobReport> report = runs_->Answer().report;
    if (library == nullptr || report == nullptr || runs_->Answer().chart == nullptr ||
        sheet >= report->sheets.size()) {
        return;
    }
    const QSizeF size = library->SheetSize(report::Paper::Letter);
    painter.translate(page.topLeft());
    painter.scale(page.width() / size.width(), page.height() / size.height());
    library->DrawSheet(painter, *report, *runs_->Answer().chart, Plan(), sheet,
                       report::Paper::Letter);
}

void DesignWindow::ShowChart() {
    const std::shared_ptr<const job::JobReport> report = runs_->Answer().report;
    if (report == nullptr || report->chart.runs.empty()) {
        chart_->SetSheet({11, 8.5}, {});
        chart_->SetEmptyText(runs_->Answer().networkFault.isEmpty()
                                 ? tr("No run is worked out yet: the chart shows each run "
                                      "once it is.")
                                 : tr("The runs are not worked out, so there is no chart."));
        return;
    }
    chart_->SetSheet({11, 8.5}, [this](QPainter& painter, const QRectF& page) {
        report::ReportLibrary* library = Library({}, false);
        const std::shared_ptr<const report::ChartModel> shown = runs_->Answer().chart;
        if (library != nullptr && shown != nullptr) {
            // Drawn in points on a landscape Letter page, scaled to the canvas.
            const QSizeF size = library->SheetSize(report::Paper::Letter).transposed();
            painter.translate(page.topLeft());
            painter.scale(page.width() / size.width(), page.height() / size.height());
            const double margin = 18;
            library->DrawChart(
                painter, QRectF(QPointF(margin, margin), size - QSizeF(2 * margin, 2 * margin)),
                *shown);
        }
    });
    QString failure;
    if (loader_.Library(failure) == nullptr) {
        chart_->SetSheet({11, 8.5}, {});
        chart_->SetEmptyText(tr("The chart is drawn by the report library: %1.").arg(failure));
    }
}

void DesignWindow::ShowReport() {
    const std::shared_ptr<const job::JobReport> report = runs_->Answer().report;
    const std::size_t sheets = report != nullptr ? report->sheets.size() : 0;
    QString failure;
    report::ReportLibrary* library = sheets > 0 ? loader_.Library(failure) : nullptr;
    // A network of thousands of runs has hundreds of sheets: the first ones
    // are previewed, and every one is saved and printed.
    constexpr std::size_t Previewed = 40;
    const std::size_t shown = library != nullptr ? std::min(sheets, Previewed) : 0;
    while (sheetCanvases_.size() > shown) {
        delete sheetCanvases_.back();
        sheetCanvases_.pop_back();
    }
    while (sheetCanvases_.size() < shown) {
        const std::size_t sheet = sheetCanvases_.size();
        auto* canvas = new PageCanvas(previews_);
        canvas->setObjectName(QStringLiteral("picSheet%1").arg(sheet + 1));
        previewPages_->addWidget(canvas);
        sheetCanvases_.push_back(canvas);
    }
    const QSizeF size =
        library != nullptr ? library->SheetSize(report::Paper::Letter) : QSizeF(612, 792);
    for (std::size_t sheet = 0; sheet < shown; ++sheet) {
        PageCanvas* canvas = sheetCanvases_[sheet];
        const QString name = tr("Sheet %1 of %2: %3")
                                 .arg(sheet + 1)
                                 .arg(sheets)
                                 .arg(FromStd(report->sheets[sheet].title));
        canvas->setAccessibleName(name);
        canvas->setToolTip(name);
        canvas->SetSheet(size, [this, sheet](QPainter& painter, const QRectF& page) {
            PaintSheet(painter, page, sheet);
        });
    }
    if (library == nullptr && sheets > 0) {
        reportStatus_->setText(tr("The sheets are drawn by the report library: %1.").arg(failure));
    } else if (shown < sheets) {
        reportStatus_->setText(tr("The first %1 of %2 sheets, as they print; Save report and "
                                  "Print take every one.")
                                   .arg(shown)
                                   .arg(sheets));
    } else {
        reportStatus_->setText(tr("%n sheets, as they print.", "", static_cast<int>(shown)));
    }
}

QString DesignWindow::ReportName() const {
    const QString project = FieldText("job.project").trimmed();
    return project.isEmpty() ? QFileInfo(path_.isEmpty() ? tr("job") : path_).completeBaseName()
                             : project;
}

void DesignWindow::SaveReport() {
    const QString title = tr("Save the job's report");
    report::ReportLibrary* library = Library(title, true);
    const std::shared_ptr<const job::JobReport> report = runs_->Answer().report;
    if (library == nullptr) {
        return;
    }
    if (report == nullptr || report->sheets.empty()) {
        dialogs_.showMessage(QMessageBox::Warning, title,
                             tr("The report was not saved: the job has no sheets yet."));
        return;
    }
    const std::optional<QString> path = dialogs_.getSaveFileName(
        title, ReportName() + QStringLiteral(".pdf"),
        {tr("PDF (*.pdf)"), tr("SVG, a file a sheet (*.svg)"), tr("PNG, a file a sheet (*.png)")});
    if (!path) {
        return;
    }
    // A PDF of every sheet; an SVG or a PNG a sheet, numbered after the name.
    const QFileInfo file(*path);
    const report::ChartModel& chart = *runs_->Answer().chart;
    std::optional<std::string> failure;
    if (file.suffix().compare(QStringLiteral("pdf"), Qt::CaseInsensitive) == 0) {
        failure = library->SaveSheets({path->toStdString()}, *report, chart, Plan(),
                                      report::Paper::Letter);
    } else {
        for (std::size_t sheet = 0; sheet < report->sheets.size() && !failure; ++sheet) {
            const QString numbered =
                report->sheets.size() == 1
                    ? *path
                    : file.path() + QLatin1Char('/') + file.completeBaseName() +
                          QStringLiteral("-%1.").arg(sheet + 1) + file.suffix();
            failure = library->SaveSheet({numbered.toStdString()}, *report, chart, Plan(), sheet,
                                         report::Paper::Letter);
        }
    }
    if (failure) {
        dialogs_.showMessage(QMessageBox::Critical, title,
                             tr("The report was not saved: %1.").arg(FromStd(*failure)));
        return;
    }
    status_->setText(tr("Saved the report as %1.").arg(QFileInfo(*path).fileName()));
}

void DesignWindow::PrintReport() {
    const QString title = tr("Print the job's report");
    report::ReportLibrary* library = Library(title, true);
    const std::shared_ptr<const job::JobReport> report = runs_->Answer().report;
    if (library == nullptr || report == nullptr || report->sheets.empty()) {
        return;
    }
    const toolkit::PrintBox box = [library](QPrinter& printer, QWidget* owner,
                                            const QString& boxTitle) {
        return library->ShowPrintBox(printer, owner, boxTitle.toStdString());
    };
    std::string failure;
    const auto printed = library->PrintSheets(
        *report, *runs_->Answer().chart, Plan(), ReportName().toStdString(),
        [&](QPrinter& printer) { return dialogs_.choosePrinter(printer, title, box); }, failure);
    if (printed == report::ReportLibrary::Printed::Failed) {
        dialogs_.showMessage(QMessageBox::Critical, title,
                             tr("The report was not printed: %1.").arg(FromStd(failure)));
    }
}

void DesignWindow::ShowGuide() {
    dialogs_.showMessage(
        QMessageBox::Information, tr("The guide"),
        tr("Work a design page by page: the job's title block and figures, the soil and its "
           "spacing, one pipe's questions, the runs of the network and the report. Every page is "
           "worked out again as you type. Every box's tip says what it holds and in which "
           "unit; the guide to this window is docs/design-window.md of the program's source."));
}

void DesignWindow::ShowAbout() {
    dialogs_.showMessage(QMessageBox::Information, tr("About %1").arg(ProgramTitle),
                         tr("%1 %2: the whole drainage job, from the soil to the report.")
                             .arg(Text(ProgramName), Text(ProgramVersion)));
}

} // namespace drainage::window

// ---- The job through the job layer -------------------------------------------

namespace drainage::window {

namespace {

const QStringList NewRunsColumns = {
    QStringLiteral("id"),       QStringLiteral("to"),       QStringLiteral("length"),
    QStringLiteral("spacing"),  QStringLiteral("area"),     QStringLiteral("slope"),
    QStringLiteral("material"), QStringLiteral("diameter"), QStringLiteral("note"),
};

RunsTable TableOf(const RunsCells& cells) {
    RunsTable table;
    table.separator = cells.separator;
    for (const std::string& column : cells.columns) {
        table.columns.append(FromStd(column));
    }
    for (const auto& row : cells.rows) {
        QStringList texts;
        for (const std::string& cell : row) {
            texts.append(FromStd(cell));
        }
        table.rows.push_back(texts);
    }
    return table;
}

RunsCells CellsOf(const RunsTable& table) {
    RunsCells cells;
    cells.separator = table.separator;
    for (const QString& column : table.columns) {
        cells.columns.push_back(column.toStdString());
    }
    for (const QStringList& row : table.rows) {
        std::vector<std::string> fields;
        for (const QString& cell : row) {
            fields.push_back(cell.toStdString());
        }
        cells.rows.push_back(std::move(fields));
    }
    return cells;
}

RunsAnswer AnswerOf(const RunsWorked& worked, const RunsTable& table) {
    RunsAnswer answer;
    for (const std::string& column : worked.sizedColumns) {
        answer.sizedColumns.append(FromStd(column));
    }
    const qsizetype status = answer.sizedColumns.size() - 1;
    for (const auto& row : worked.sized) {
        QStringList figures;
        for (std::size_t i = 0; i < row.size(); ++i) {
            const QString text = FromStd(row[i]);
            figures.append(static_cast<qsizetype>(i) == status ? text : ForTheEye(text));
        }
        answer.sized.push_back(figures);
    }
    answer.faults.resize(table.rows.size());
    for (const RunFault& fault : worked.faults) {
        if (fault.row < answer.faults.size() && !answer.faults[fault.row]) {
            answer.faults[fault.row] = CellFault{std::max(0, fault.column), FromStd(fault.reason)};
        }
    }
    answer.networkFault = FromStd(worked.refused);
    if (!worked.billCsv.empty()) {
        HeldBytes bytes(worked.billCsv);
        const RunsCells bill = ReadRunsCells(bytes);
        for (const std::string& column : bill.columns) {
            answer.billColumns.append(FromStd(column));
        }
        for (const auto& row : bill.rows) {
            QStringList line;
            for (const std::string& cell : row) {
                line.append(ForTheEye(FromStd(cell)));
            }
            answer.bill.push_back(line);
        }
    }
    for (const RunPoint& point : worked.points) {
        answer.points.push_back({FromStd(point.id), point.slope, point.designFlow});
    }
    answer.report = std::make_shared<const job::JobReport>(worked.report);
    answer.chart = std::make_shared<const report::ChartModel>(
        report::NetworkChart(report::NetworkDesignOf(worked.report.chart)));
    return answer;
}

} // namespace

void DesignWindow::NewJob() {
    path_.clear();
    job_ = job::Job{};
    plan_.reset();
    ShowPlan();
    runsName_.clear();
    RunsTable table;
    table.columns = NewRunsColumns;
    undo_->clear();
    runs_->Reset(std::move(table));
    formChanged_ = false;
    ShowJob();
    status_->setText(tr("A new job: fill in its pages, then save it."));
}

bool DesignWindow::OpenJob(const QString& path) {
    const QString title = tr("Open a job");
    job::Job job;
    RunsTable table;
    std::optional<report::PlanModel> plan;
    QString laidNotes;
    try {
        job = job::ReadJobFile(path.toStdString());
        if (job.runs) {
            const std::string runsPath = job::RunsPath(path.toStdString(), *job.runs);
            cli::FileSource file(runsPath);
            table = TableOf(ReadRunsCells(file));
        } else if (job.layout) {
            std::string failure;
            if (!LayOutJob(job, path, table, plan, laidNotes, failure)) {
                throw job::JobError(failure);
            }
        } else {
            table.columns = NewRunsColumns;
        }
    } catch (const cli::CsvFormatError& error) {
        dialogs_.showMessage(QMessageBox::Critical, title,
                             tr("%1 was not opened: its runs file, line %2: %3.")
                                 .arg(QFileInfo(path).fileName())
                                 .arg(error.Line())
                                 .arg(FromStd(error.what())));
        return false;
    } catch (const std::runtime_error& error) {
        dialogs_.showMessage(
            QMessageBox::Critical, title,
            tr("%1 was not opened: %2.").arg(QFileInfo(path).fileName(), FromStd(error.what())));
        return false;
    }
    path_ = path;
    job_ = job;
    plan_ = std::move(plan);
    ShowPlan();
    runsName_ = job.runs ? FromStd(*job.runs) : QString();
    undo_->clear();
    formChanged_ = false;
    runs_->Reset(std::move(table));
    ShowJob();
    if (spacing_) {
        // The one line's question starts at the job's lateral spacing.
        pipeSpacing_->setText(spacingRounded_->text());
        WorkOutPipe();
    }
    runsView_->resizeColumnsToContents();
    RememberRecent(path);
    status_->setText(tr("Opened %1.").arg(QFileInfo(path).fileName()) + laidNotes);
    return true;
}

bool DesignWindow::LayOutJob(const job::Job& job, const QString& path, RunsTable& table,
                             std::optional<report::PlanModel>& plan, QString& notes,
                             std::string& failure) {
    // The runs laid out across the field, as the job command lays them.
    const job::JobSpacing spacing = job::WorkSpacing(job);
    cli::LaidJob laid;
    std::ostringstream said;
    if (cli::LayJob(job, spacing, path.toStdString(), laid, said) != cli::Done) {
        std::string message = said.str();
        const std::string prefix = std::string(cli::CommandName) + ": ";
        if (message.starts_with(prefix)) {
            message.erase(0, prefix.size());
        }
        while (!message.empty() && (message.back() == '\n' || message.back() == '.')) {
            message.pop_back();
        }
        failure = "its field was not laid out: " + message;
        return false;
    }
    HeldBytes bytes(laid.runs);
    table = TableOf(ReadRunsCells(bytes));
    table.laid = true;
    plan = std::move(laid.plan);
    notes.clear();
    for (const std::string& note : laid.notes) {
        notes += QStringLiteral(" ") + FromStd(note) + QLatin1Char('.');
    }
    return true;
}

void DesignWindow::UnitsChosen() {
    if (showing_) {
        return;
    }
    const UnitSystem to =
        FieldText("job.units") == QStringLiteral("si") ? UnitSystem::Si : UnitSystem::Us;
    const UnitSystem from = shownUnits_;
    if (to == from) {
        return;
    }
    // The list shows the old units until the conversion sets the new ones.
    showing_ = true;
    SetFieldText("job.units", from == UnitSystem::Si ? QStringLiteral("si") : QStringLiteral("us"));
    showing_ = false;
    const QString what = to == UnitSystem::Si ? tr("Units to SI") : tr("Units to US");
    if (plan_) {
        // Laid runs are laid again from the field in the new units (the
        // spacing itself is rounded in them), so there is no step to undo.
        ConvertFigures(from, to);
        const std::optional<job::Job> job = FormJob();
        if (job) {
            RunsTable table;
            std::optional<report::PlanModel> plan;
            QString notes;
            std::string failure;
            try {
                if (LayOutJob(*job, path_, table, plan, notes, failure)) {
                    plan_ = std::move(plan);
                    runs_->Reset(std::move(table));
                    ShowPlan();
                } else {
                    status_->setText(FromStd(failure));
                }
            } catch (const std::runtime_error& error) {
                status_->setText(FromStd(error.what()));
            }
        }
        return;
    }
    undo_->beginMacro(what);
    RunsTable table = runs_->Table();
    const bool decimalComma = table.separator != ',';
    for (qsizetype column = 0; column < table.columns.size(); ++column) {
        const QString header = table.columns[column].trimmed();
        for (const cli::CsvColumn& known : cli::NetworkColumns) {
            if (header.compare(QLatin1String(known.name.data(), known.name.size()),
                               Qt::CaseInsensitive) != 0) {
                continue;
            }
            const std::string_view unit = known.unit;
            const Quantity quantity = unit == "ft"      ? Quantity::Length
                                      : unit == "in"    ? Quantity::Diameter
                                      : unit == "acres" ? Quantity::Area
                                                        : Quantity::Unitless;
            for (QStringList& row : table.rows) {
                row[column] = ConvertedText(row[column], quantity, from, to, decimalComma);
            }
        }
    }
    runs_->ReplaceTable(tr("Convert the runs' figures"), std::move(table));
    undo_->push(new FunctionCommand(
        what, [this, from, to] { ConvertFigures(from, to); },
        [this, from, to] { ConvertFigures(to, from); }));
    undo_->endMacro();
}

void DesignWindow::ConvertFigures(UnitSystem from, UnitSystem to) {
    showing_ = true;
    for (const FormField& field : JobFormFields()) {
        if (field.quantity != Quantity::Unitless) {
            SetFieldText(field.key,
                         ConvertedText(FieldText(field.key), field.quantity, from, to, false));
        }
    }
    SetFieldText("job.units", to == UnitSystem::Si ? QStringLiteral("si") : QStringLiteral("us"));
    const auto convert = [&](QLineEdit* box, Quantity quantity) {
        box->setText(ConvertedText(box->text(), quantity, from, to, false));
    };
    convert(plannedSpacing_, Quantity::Length);
    convert(pipeLength_, pipeKind_->currentIndex() == 0 ? Quantity::Length : Quantity::Area);
    convert(pipeSpacing_, Quantity::Length);
    convert(pipeDiameter_, Quantity::Diameter);
    // What the form has no box for, kept from the job as opened.
    const auto figure = [&](double value, Quantity quantity) {
        return to == UnitSystem::Si ? ToMetric(quantity, value) : ToUs(quantity, value);
    };
    if (job_.layout) {
        job_.layout->setback = figure(job_.layout->setback, Quantity::Length);
        for (std::optional<double>* length : {&job_.layout->drainDepth, &job_.layout->minCover,
                                              &job_.layout->maxDepth, &job_.layout->outletInvert}) {
            if (*length) {
                **length = figure(**length, Quantity::Length);
            }
        }
    }
    if (job_.prices) {
        for (job::PipePrice& price : job_.prices->pipe) {
            price.diameter = figure(price.diameter, Quantity::Diameter);
            // A price a foot is a price a metre over the metres in a foot.
            price.price = to == UnitSystem::Si ? price.price / si::MetresPerFoot
                                               : price.price * si::MetresPerFoot;
        }
    }
    job_.units = to;
    shownUnits_ = to;
    showing_ = false;
    formChanged_ = true;
    UpdateUnits();
    UpdateTitle();
    WorkOut();
}

void DesignWindow::ShowJob() {
    showing_ = true;
    shownUnits_ = job_.units;
    const std::map<std::string, std::string> texts = job::JobKeyTexts(job_);
    for (const FormField& field : JobFormFields()) {
        const auto text = texts.find(std::string(field.key));
        SetFieldText(field.key, text != texts.end() ? FromStd(text->second) : QString());
    }
    showing_ = false;
    UpdateUnits();
    UpdateTitle();
    WorkOut();
}

std::optional<job::Job> DesignWindow::FormJob() {
    std::vector<job::KeyText> texts;
    for (const FormField& field : JobFormFields()) {
        QString text = FieldText(field.key).trimmed();
        // A list at its first choice is the file's default, left unwritten, so
        // that a choice the job's other keys do not take is never forced on it.
        if (!field.choices.empty() && text == Text(field.choices.front())) {
            text.clear();
        }
        texts.push_back({std::string(field.key), field.kind, text.toStdString()});
    }
    ClearMarks();
    try {
        return job::JobFromKeyTexts(job_, texts);
    } catch (const job::JobKeyError& error) {
        MarkField(error.Key(), FromStd(error.what()));
    } catch (const job::JobError& error) {
        status_->setText(FromStd(error.what()));
    }
    return std::nullopt;
}

void DesignWindow::MarkField(const std::string& key, const QString& reason) {
    const auto field = fields_.find(key);
    status_->setText(reason);
    if (field == fields_.end()) {
        return;
    }
    markedKey_ = key;
    QWidget* control = field->second;
    QPalette marked = control->palette();
    marked.setColor(QPalette::Base, QColor::fromHsl(0, 200, 220));
    marked.setColor(QPalette::Text, Qt::black);
    control->setPalette(marked);
    control->setToolTip(reason);
    control->setAccessibleDescription(reason);
}

void DesignWindow::ClearMarks() {
    if (markedKey_.empty()) {
        return;
    }
    QWidget* control = fields_.at(markedKey_);
    control->setPalette(QPalette());
    control->setAccessibleDescription(QString());
    markedKey_.clear();
    UpdateUnits();
}

// Qt gives a selectable label click focus only: while it says something, Tab
// reaches the soil's message too (after the spacing's figures), so that it is
// selected and copied without a mouse.
void DesignWindow::SaySoil(const QString& message) {
    soilStatus_->setText(message);
    soilStatus_->setAccessibleName(message.isEmpty() ? QString()
                                                     : tr("Soil message: %1").arg(message));
    soilStatus_->setFocusPolicy(message.isEmpty() ? Qt::ClickFocus : Qt::StrongFocus);
}

void DesignWindow::WorkOutSpacing() {
    const bool si = FieldText("job.units") == QStringLiteral("si");
    for (QLineEdit* box :
         {spacingSolved_, spacingRounded_, depthD_, tableHeight_, plannedRate_, plannedVerdict_}) {
        box->clear();
    }
    spacing_.reset();
    const std::optional<job::Job> job = FormJob();
    if (!job) {
        SaySoil(tr("Not worked out: %1").arg(status_->text()));
        return;
    }
    if (!job->soil) {
        SaySoil(tr("No soil given: the runs' spacings are their own."));
        return;
    }
    try {
        spacing_ = job::WorkSpacing(*job);
    } catch (const job::JobError& error) {
        SaySoil(tr("Not worked out: %1").arg(FromStd(error.what())));
        return;
    }
    const auto length = [si](double feet) {
        return ForTheEye(FromStd(PlainText(si ? ToMetric(Quantity::Length, feet) : feet)));
    };
    spacingSolved_->setText(length(spacing_->answer.spacing));
    spacingRounded_->setText(FromStd(PlainText(spacing_->spacing)));
    if (spacing_->depth) {
        depthD_->setText(length(*spacing_->depth));
    }
    tableHeight_->setText(length(spacing_->answer.waterTableHeight));
    SaySoil(tr("Runs whose spacing reads soil take %1 %2.")
                .arg(spacingRounded_->text(), si ? tr("m") : tr("feet")));
    const QString planned = plannedSpacing_->text().trimmed();
    if (planned.isEmpty()) {
        return;
    }
    try {
        const double given = TextToNumber(planned.toStdString());
        const RateAnswer rate =
            DrainageRate(spacing_->soil, si ? ToUs(Quantity::Length, given) : given);
        plannedRate_->setText(ForTheEye(
            FromStd(PlainText(si ? ToMetric(Quantity::DepthPerDay, rate.rate) : rate.rate))));
        plannedVerdict_->setText(
            FromStd(std::string(cli::SpacingVerdict(rate.rate, spacing_->dc))));
    } catch (const std::exception& failure) {
        plannedVerdict_->setText(tr("not worked out: %1").arg(FromStd(failure.what())));
    }
}

void DesignWindow::UpdateCalculation() {
    std::optional<job::Job> job = FormJob();
    const QString runsName = runsName_.isEmpty() ? QStringLiteral("runs.csv") : runsName_;
    if (!job) {
        const QString why = status_->text();
        runs_->SetCalculation([why](const RunsTable&) {
            RunsAnswer answer;
            answer.networkFault = why;
            return answer;
        });
        return;
    }
    const job::TitleBlock title =
        job::TitleBlockOf(job->title, QDate::currentDate().toString(Qt::ISODate).toStdString(),
                          std::string(ProgramName) + " " + std::string(ProgramVersion));
    runs_->SetCalculation([job = *job, spacing = spacing_, name = runsName.toStdString(),
                           title](const RunsTable& table) {
        // On a worker thread nothing may escape: a fault is the answer's.
        try {
            return AnswerOf(WorkRuns(job, spacing, CellsOf(table), name, title), table);
        } catch (const std::exception& failure) {
            RunsAnswer answer;
            answer.networkFault = FromStd(failure.what());
            return answer;
        }
    });
}

void DesignWindow::ShowBill() {
    const RunsAnswer& answer = runs_->Answer();
    bill_->clear();
    bill_->setHorizontalHeaderLabels(answer.billColumns);
    for (const QStringList& line : answer.bill) {
        QList<QStandardItem*> cells;
        for (const QString& cell : line) {
            cells.append(new QStandardItem(cell));
        }
        bill_->appendRow(cells);
    }
    billView_->resizeColumnsToContents();
    if (!answer.networkFault.isEmpty()) {
        status_->setText(tr("The runs are not worked out: %1").arg(answer.networkFault));
    } else {
        qsizetype faults = 0;
        for (const auto& fault : answer.faults) {
            faults += fault ? 1 : 0;
        }
        status_->setText(faults == 0 ? tr("%n runs worked out.", "", runs_->rowCount())
                                     : tr("%n runs cannot be worked out: their cells are marked.",
                                          "", static_cast<int>(faults)));
    }
}

QString DesignWindow::RunsPathFor(const QString& jobPath) const {
    const QString name = runsName_.isEmpty()
                             ? QFileInfo(jobPath).completeBaseName() + QStringLiteral("-runs.csv")
                             : runsName_;
    return FromStd(job::RunsPath(jobPath.toStdString(), name.toStdString()));
}

bool DesignWindow::SaveTo(const QString& path) {
    const QString title = tr("Save the job");
    const std::optional<job::Job> formed = FormJob();
    if (!formed) {
        dialogs_.showMessage(QMessageBox::Critical, title,
                             tr("The job was not saved: %1").arg(status_->text()));
        return false;
    }
    job::Job job = *formed;
    // A [layout] job's runs are laid out from its field each time: it keeps
    // no runs file.
    const bool hasRuns = !job.layout && (runs_->rowCount() > 0 || job.runs);
    const QString runsName = runsName_.isEmpty()
                                 ? QFileInfo(path).completeBaseName() + QStringLiteral("-runs.csv")
                                 : runsName_;
    if (hasRuns) {
        job.runs = runsName.toStdString();
    }
    // The job layer writes no comments: a file that had some is told so once.
    static QStringList toldOfComments;
    QFile old(path);
    if (!toldOfComments.contains(path) && old.open(QIODevice::ReadOnly | QIODevice::Text)) {
        const QString text = QString::fromUtf8(old.readAll());
        if (text.contains(QRegularExpression(QStringLiteral("(^|\\n)\\s*#")))) {
            toldOfComments.append(path);
            dialogs_.showMessage(QMessageBox::Information, title,
                                 tr("%1 holds comments, which the saved job will not keep.")
                                     .arg(QFileInfo(path).fileName()));
        }
    }
    try {
        if (hasRuns) {
            const std::string runsPath = job::RunsPath(path.toStdString(), *job.runs);
            job::OutputFile runsFile(runsPath);
            runsFile.Write(RunsCellsText(CellsOf(runs_->Table())));
            runsFile.Commit();
        }
        job::SaveJob(path.toStdString(), job);
    } catch (const std::runtime_error& error) {
        dialogs_.showMessage(QMessageBox::Critical, title,
                             tr("The job was not saved: %1.").arg(FromStd(error.what())));
        return false;
    }
    job.fileName = QFileInfo(path).fileName().toStdString();
    job_ = job;
    runsName_ = runsName;
    path_ = path;
    formChanged_ = false;
    undo_->setClean();
    RememberRecent(path);
    UpdateTitle();
    status_->setText(tr("Saved %1.").arg(QFileInfo(path).fileName()));
    return true;
}

bool DesignWindow::RunJobCommand(const QString& output, const QString& bill, const QString& title) {
    // The command reads the job as saved: what is on the screen is saved first.
    if (Unsaved() || path_.isEmpty()) {
        if (!Save()) {
            return false;
        }
    }
    cli::JobOptions options;
    options.file = path_.toStdString();
    options.output = output.toStdString();
    options.bill = bill.toStdString();
    std::string unused;
    class Discard : public cli::ByteSink {
    public:
        void Write(std::string_view) override {}
    } discard;
    cli::OutputBuffer out(discard);
    std::ostringstream errors;
    int status = 0;
    try {
        status = cli::RunJob(options, out, errors);
    } catch (const std::runtime_error& error) {
        errors << error.what();
        status = -1;
    }
    if (status != 0 && !errors.str().empty()) {
        dialogs_.showMessage(QMessageBox::Warning, title, FromStd(errors.str()).trimmed());
    }
    return status == 0;
}

void DesignWindow::ImportRuns() {
    const QString title = tr("Import runs");
    const QString folder = path_.isEmpty() ? QString() : QFileInfo(path_).absolutePath();
    const std::optional<QString> path =
        dialogs_.getOpenFileName(title, folder, {tr("CSV (*.csv *.txt)"), tr("All files (*)")});
    if (!path) {
        return;
    }
    RunsTable table;
    try {
        cli::FileSource file(path->toStdString());
        table = TableOf(ReadRunsCells(file));
    } catch (const cli::CsvFormatError& error) {
        dialogs_.showMessage(QMessageBox::Critical, title,
                             tr("%1 was not imported: line %2: %3.")
                                 .arg(QFileInfo(*path).fileName())
                                 .arg(error.Line())
                                 .arg(FromStd(error.what())));
        return;
    } catch (const std::runtime_error& error) {
        dialogs_.showMessage(
            QMessageBox::Critical, title,
            tr("%1 was not imported: %2.").arg(QFileInfo(*path).fileName(), FromStd(error.what())));
        return;
    }
    runs_->ReplaceTable(tr("Import runs"), std::move(table));
    runsView_->resizeColumnsToContents();
    pages_->setCurrentWidget(runsView_->parentWidget());
}

void DesignWindow::ExportSizedRuns() {
    const QString title = tr("Export sized runs");
    const QString suggested =
        QFileInfo(path_.isEmpty() ? tr("job") : path_).completeBaseName() + tr("-sized.csv");
    const std::optional<QString> path =
        dialogs_.getSaveFileName(title, suggested, {tr("CSV (*.csv)")});
    if (path && RunJobCommand(*path, {}, title)) {
        status_->setText(tr("Wrote the sized runs to %1.").arg(QFileInfo(*path).fileName()));
    }
}

void DesignWindow::ExportBill() {
    const QString title = tr("Export bill");
    const QString suggested =
        QFileInfo(path_.isEmpty() ? tr("job") : path_).completeBaseName() + tr("-bill.csv");
    const std::optional<QString> path =
        dialogs_.getSaveFileName(title, suggested, {tr("CSV (*.csv)")});
    if (!path) {
        return;
    }
    QTemporaryDir scratch;
    if (RunJobCommand(scratch.filePath(QStringLiteral("sized.csv")), *path, title)) {
        status_->setText(tr("Wrote the bill to %1.").arg(QFileInfo(*path).fileName()));
    }
}

} // namespace drainage::window
