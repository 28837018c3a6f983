#pragma once

#include "window/design/RunsTable.hpp"

#include <QAbstractTableModel>
#include <QPointer>
#include <QThread>

#include <functional>
#include <memory>
#include <vector>

class QUndoStack;

namespace drainage::window {

// The runs of the job under a table view: the input columns, editable, then
// the sized columns the network gives for them, read-only. Every edit goes
// through the undo stack, and after each the runs are worked out again: at
// once while they are few, otherwise on a thread of its own (the table keeps
// its last figures and stays usable meanwhile; an answer overtaken by a later
// edit is dropped).
class RunsModel : public QAbstractTableModel {
    Q_OBJECT

public:
    using Calculation = std::function<RunsAnswer(const RunsTable&)>;

    // Above this many runs, the network is worked out off the window's thread.
    static constexpr std::size_t ThreadedFrom = 2000;

    RunsModel(QUndoStack& undo, Calculation calculation, QObject* parent = nullptr);
    // How the runs are worked out from now on (the job's figures changed);
    // the next Recalculate uses it.
    void SetCalculation(Calculation calculation) { calculation_ = std::move(calculation); }
    ~RunsModel() override;

    // Replaces the whole table (a job opened), clearing nothing of the undo
    // stack: the caller does that.
    void Reset(RunsTable table);
    const RunsTable& Table() const { return table_; }
    const RunsAnswer& Answer() const { return answer_; }
    // Whether an answer is being worked out.
    bool Calculating() const { return running_ != nullptr; }
    // Works the runs out again, as after an edit.
    void Recalculate();

    int InputColumns() const { return static_cast<int>(table_.columns.size()); }
    bool IsInput(int column) const { return column < InputColumns(); }

    // Edits, each one step on the undo stack.
    void SetCells(const QString& what, const std::vector<std::pair<QModelIndex, QString>>& cells);
    void InsertRuns(int at, int count);
    // Every run and column replaced at once (a runs file imported).
    void ReplaceTable(const QString& what, RunsTable table);
    void RemoveRuns(std::vector<int> rows);
    // A block of cells copied from a spreadsheet, pasted with its first cell
    // at `at`: rows beyond the last run become new runs. When its first row
    // names columns of the table (every cell one of its headers), it is the
    // block's header and its cells go to those columns, whatever the current
    // column. False when nothing could be pasted.
    bool PasteBlock(const QModelIndex& at, const QList<QStringList>& block);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

signals:
    void CalculationStarted();
    // A new answer is in the table (the bill and the chart follow it).
    void Calculated();

private:
    friend class RunCellsCommand;
    friend class InsertRunsCommand;
    friend class RemoveRunsCommand;
    friend class ReplaceTableCommand;

    // What the commands do and undo, without touching the stack.
    void WriteCells(const std::vector<std::pair<QPoint, QString>>& cells);
    void WriteRows(int at, const std::vector<QStringList>& rows);
    void EraseRows(const std::vector<int>& rowsAscending);
    void WriteTable(const RunsTable& table);
    QStringList EmptyRow() const;
    // The input column a header names (case aside), or -1.
    int ColumnNamed(const QString& header) const;
    void Apply(RunsAnswer answer);

    QUndoStack& undo_;
    Calculation calculation_;
    RunsTable table_;
    RunsAnswer answer_;
    // The edit an answer belongs to: only the latest is shown.
    unsigned generation_ = 0;
    QPointer<QThread> running_;
    bool again_ = false;
};

} // namespace drainage::window
