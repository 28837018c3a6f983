#pragma once

#include "job/Job.hpp"
#include "job/JobSpacing.hpp"
#include "report/PlanModel.hpp"
#include "window/ReportLoader.hpp"
#include "window/design/FormField.hpp"
#include "window/design/RunsModel.hpp"

#include <QMainWindow>
#include <QStringList>

#include <map>
#include <memory>
#include <string>

class QAction;
class QPainter;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QScrollArea;
class QStandardItemModel;
class QTabWidget;
class QTableView;
class QUndoStack;
class QVBoxLayout;
class QWidget;

namespace drainage::toolkit {
class DocumentDialogs;
}
namespace drainage::report {
class ReportLibrary;
}

namespace drainage::window {

class PageCanvas;

// The window over a whole job: its title block and design figures, the soil
// and the spacing, the questions of one pipe, the runs of the network with
// their sizes, the bill and the chart, and the report. Its slots read the
// controls, ask the job layer and the core, and write the controls; what the
// design is lives in the controls and the runs model, and the job file is
// read and written by the job layer alone.
class DesignWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit DesignWindow(toolkit::DocumentDialogs& dialogs,
                          QStringList reportLibraryPlaces = ReportLoader::InstalledPlaces());
    ~DesignWindow() override;

    // Opens the job file; false (after saying why) when it cannot be read.
    bool OpenJob(const QString& path);
    // A new, empty job, with nothing to save.
    void NewJob();
    // Saves to the job's file, asking for one when it has none; false when
    // it was not saved.
    bool Save();
    bool SaveAs();

    // Whether the job has changes not yet saved.
    bool Unsaved() const;
    const QString& JobPath() const { return path_; }
    QUndoStack& UndoStack() const { return *undo_; }
    RunsModel& Runs() const { return *runs_; }
    // The plan of the field a [layout] job's runs were laid out across, as
    // last laid; null for a job whose runs are typed.
    const report::PlanModel* Plan() const { return plan_ ? &*plan_ : nullptr; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildActions();
    void BuildMenus();
    void BuildToolBar();
    void BuildStatusBar();
    QWidget* BuildFormPage(DesignPage page);
    QWidget* BuildJobPage();
    QWidget* BuildSoilPage();
    QWidget* BuildPipesPage();
    QWidget* BuildNetworkPage();
    QWidget* BuildReportPage();
    QWidget* BuildPlanPage();
    // The plan's page, there only for a job laid out across its field.
    void ShowPlan();
    void SavePlan();

    // A read-only box for a result, named and with its tip and unit.
    QLineEdit* ResultBox(const QString& name, const QString& accessible, const QString& tip);

    // The text of a form's box, or its list's choice, by the job file's key.
    QString FieldText(std::string_view key) const;
    void SetFieldText(std::string_view key, const QString& text);
    // The form's boxes from the job, and back.
    void ShowJob();
    void UpdateTitle();
    void UpdateUnits();
    void FormEdited();
    // The Units list chosen: every figure typed converted to the new units
    // (the form, the pipe's question, the runs, the job's layout and prices),
    // one step on the undo stack; a laid job's runs laid out again.
    void UnitsChosen();
    void ConvertFigures(UnitSystem from, UnitSystem to);
    // A [layout] job's runs laid out across its field: false, with why, where
    // they cannot be.
    bool LayOutJob(const job::Job& job, const QString& path, RunsTable& table,
                   std::optional<report::PlanModel>& plan, QString& notes, std::string& failure);
    // Works every page out again from what the controls hold.
    void WorkOut();
    void WorkOutSpacing();
    void SaySoil(const QString& message);
    void WorkOutPipe();
    void ShowBill();
    void ShowChart();
    void ShowReport();
    // The job the form shows, made through the job layer; none (the box
    // marked with why) where a box is refused.
    std::optional<job::Job> FormJob();
    void MarkField(const std::string& key, const QString& reason);
    void ClearMarks();
    // The runs worked out for the job as the form holds it.
    void UpdateCalculation();
    // Where the runs file of the job at `jobPath` goes: beside it, under the
    // name the job gives (runs.csv for a new job).
    QString RunsPathFor(const QString& jobPath) const;
    // The sized runs and the bill through the command line's job command on
    // the saved job; false when not written (said why).
    bool RunJobCommand(const QString& output, const QString& bill, const QString& title);

    bool SaveTo(const QString& path);
    // Save, Discard or Cancel: true when the job may go.
    bool MaySetJobAside();
    void OpenAsked();
    void OpenRecent(const QString& path);
    void RememberRecent(const QString& path);
    void FillRecentMenu();
    void ImportRuns();
    void ExportSizedRuns();
    void ExportBill();
    void SaveReport();
    void PrintReport();
    // The report library, loaded on first use; null (said so under `title`
    // when `say`) where it cannot be.
    report::ReportLibrary* Library(const QString& title, bool say);
    void PaintSheet(QPainter& painter, const QRectF& page, std::size_t sheet);
    QString ReportName() const;
    void ShowGuide();
    void ShowAbout();

    // The Edit menu's commands on the table, or on the focused box.
    void CutCells();
    void CopyCells();
    void PasteCells();
    void InsertRun();
    void DeleteRuns();
    QList<QStringList> SelectedBlock() const;

    toolkit::DocumentDialogs& dialogs_;
    ReportLoader loader_;
    QUndoStack* undo_;
    RunsModel* runs_;
    QString path_;
    // The job as last opened or saved: what the form has no box for (the
    // runs file's name, the prices) comes from it.
    job::Job job_;
    std::optional<job::JobSpacing> spacing_;
    std::optional<report::PlanModel> plan_;
    QString runsName_;
    std::string markedKey_;
    bool formChanged_ = false;
    bool showing_ = false;
    // The units the figures shown are in.
    UnitSystem shownUnits_ = UnitSystem::Us;

    QTabWidget* pages_ = nullptr;
    std::map<std::string, QWidget*> fields_;
    std::map<std::string, QLabel*> fieldLabels_;
    QTableView* runsView_ = nullptr;
    QTableView* billView_ = nullptr;
    QStandardItemModel* bill_ = nullptr;
    PageCanvas* chart_ = nullptr;
    QWidget* planPage_ = nullptr;
    PageCanvas* planCanvas_ = nullptr;
    QAction* planPageAction_ = nullptr;
    QWidget* previews_ = nullptr;
    QVBoxLayout* previewPages_ = nullptr;
    std::vector<PageCanvas*> sheetCanvases_;
    QLabel* reportStatus_ = nullptr;
    QLabel* status_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QMenu* recentMenu_ = nullptr;

    QAction* newAction_ = nullptr;
    QAction* openAction_ = nullptr;
    QAction* saveAction_ = nullptr;
    QAction* saveAsAction_ = nullptr;
    QAction* importRunsAction_ = nullptr;
    QAction* exportRunsAction_ = nullptr;
    QAction* exportBillAction_ = nullptr;
    QAction* saveReportAction_ = nullptr;
    QAction* printAction_ = nullptr;
    QAction* quitAction_ = nullptr;
    QAction* undoAction_ = nullptr;
    QAction* redoAction_ = nullptr;
    QAction* cutAction_ = nullptr;
    QAction* copyAction_ = nullptr;
    QAction* pasteAction_ = nullptr;
    QAction* insertRunAction_ = nullptr;
    QAction* deleteRunAction_ = nullptr;
    QAction* guideAction_ = nullptr;
    QAction* aboutAction_ = nullptr;

    // The soil's answers and the planned spacing's check.
    QLineEdit* plannedSpacing_ = nullptr;
    QLineEdit* spacingSolved_ = nullptr;
    QLineEdit* spacingRounded_ = nullptr;
    QLineEdit* depthD_ = nullptr;
    QLineEdit* tableHeight_ = nullptr;
    QLineEdit* plannedRate_ = nullptr;
    QLineEdit* plannedVerdict_ = nullptr;
    QLabel* soilStatus_ = nullptr;

    // The pipe question of one line.
    QComboBox* pipeQuestion_ = nullptr;
    QComboBox* pipeKind_ = nullptr;
    QLineEdit* pipeLength_ = nullptr;
    QLineEdit* pipeSpacing_ = nullptr;
    QLineEdit* pipeDiameter_ = nullptr;
    QLineEdit* pipeSlope_ = nullptr;
    std::vector<QLineEdit*> pipeFigures_;
    QLabel* pipeStatus_ = nullptr;
    QWidget* pipeFiguresBox_ = nullptr;
};

} // namespace drainage::window
