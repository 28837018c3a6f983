/*
 * Keeps the table of runs for the views, with the calculated columns to the right of the typed
 * ones. Edits are checked, then pushed on the undo stack as commands; push runs redo at once, and
 * redo and undo go through the Write and Erase methods. Those change the table, tell the views and
 * call Recalculate, which works out the answer directly or on a thread and ends in Apply. Since
 * the answer can lag behind the table, its row lists are checked for length before they are read.
 */
#include "window/design/RunsModel.hpp"

#include <QApplication>
#include <QBrush>
#include <QPalette>
#include <QPoint>
#include <QStyle>
#include <QThread>
#include <QUndoCommand>
#include <QUndoStack>

#include <algorithm>
#include <utility>

namespace drainage::window {

// Cells changed, each with its text before and after.
class RunCellsCommand : public QUndoCommand {
public:
    // The old texts must be read here: pushing the command runs redo at once and overwrites them.
    // In a QPoint x is the column and y the row.
    RunCellsCommand(RunsModel& model, const QString& what,
                    std::vector<std::pair<QPoint, QString>> after)
        : QUndoCommand(what), model_(model), after_(std::move(after)) {
        for (const auto& [cell, text] : after_) {
            before_.emplace_back(cell,
                                 model_.table_.rows[static_cast<std::size_t>(cell.y())][cell.x()]);
        }
    }
    void redo() override { model_.WriteCells(after_); }
    void undo() override { model_.WriteCells(before_); }

private:
    RunsModel& model_;
    std::vector<std::pair<QPoint, QString>> before_;
    std::vector<std::pair<QPoint, QString>> after_;
};

// Rows put in at one place.
class InsertRunsCommand : public QUndoCommand {
public:
    InsertRunsCommand(RunsModel& model, const QString& what, int at, std::vector<QStringList> rows,
                      QUndoCommand* parent = nullptr)
        : QUndoCommand(what, parent), model_(model), at_(at), rows_(std::move(rows)) {}
    void redo() override { model_.WriteRows(at_, rows_); }
    void undo() override {
        // Rows at_ onwards, ascending as EraseRows needs them: two rows put in at 3 give {3, 4}.
        std::vector<int> rows(rows_.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            rows[i] = at_ + static_cast<int>(i);
        }
        model_.EraseRows(rows);
    }

private:
    RunsModel& model_;
    int at_;
    std::vector<QStringList> rows_;
};

// Rows taken out wherever they were, put back each at its place on undo.
class RemoveRunsCommand : public QUndoCommand {
public:
    // Needs row numbers that are ascending, distinct and in range, all counted before anything is
    // removed; RemoveRuns prepares them so.
    RemoveRunsCommand(RunsModel& model, const QString& what, std::vector<int> rowsAscending)
        : QUndoCommand(what), model_(model), rows_(std::move(rowsAscending)) {
        for (const int row : rows_) {
            removed_.push_back(model_.table_.rows[static_cast<std::size_t>(row)]);
        }
    }
    void redo() override { model_.EraseRows(rows_); }
    void undo() override {
        // Lowest first, so that each number is right again when its turn comes. With rows 1 and 3
        // removed, putting 1 back first shifts the later runs to where 3 fits.
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            model_.WriteRows(rows_[i], {removed_[i]});
        }
    }

private:
    RunsModel& model_;
    std::vector<int> rows_;
    std::vector<QStringList> removed_;
};

// The whole table swapped for another, and back.
class ReplaceTableCommand : public QUndoCommand {
public:
    ReplaceTableCommand(RunsModel& model, const QString& what, RunsTable table)
        : QUndoCommand(what), model_(model), before_(model.table_), after_(std::move(table)) {}
    void redo() override { model_.WriteTable(after_); }
    void undo() override { model_.WriteTable(before_); }

private:
    RunsModel& model_;
    RunsTable before_;
    RunsTable after_;
};

RunsModel::RunsModel(QUndoStack& undo, Calculation calculation, QObject* parent)
    : QAbstractTableModel(parent), undo_(undo), calculation_(std::move(calculation)) {}

// Blocks until a calculation still at work has ended, so that its thread does not outlive the
// model.
RunsModel::~RunsModel() {
    if (running_ != nullptr) {
        running_->wait();
    }
}

// The undoable way to swap the table; Reset called directly adds nothing to the undo stack.
void RunsModel::ReplaceTable(const QString& what, RunsTable table) {
    undo_.push(new ReplaceTableCommand(*this, what, std::move(table)));
}

void RunsModel::WriteTable(const RunsTable& table) {
    Reset(table);
}

void RunsModel::Reset(RunsTable table) {
    beginResetModel();
    table_ = std::move(table);
    // Short rows are filled up because data, SetCells and the commands index a row by column
    // without checking its length.
    for (QStringList& row : table_.rows) {
        while (row.size() < table_.columns.size()) {
            row.append(QString());
        }
    }
    // The old answer goes inside the reset, as its sized columns count in columnCount.
    answer_ = {};
    endResetModel();
    Recalculate();
}

// Starts a calculation of the table as it is now, with at most one thread at a time. Requests made
// while a thread runs are gathered in again_: three edits in that time cause one more calculation,
// not three. The count in generation_ likewise tells an answer whose table has since changed.
void RunsModel::Recalculate() {
    ++generation_;
    if (running_ != nullptr) {
        // The thread at work finishes first; then the latest table is worked out.
        again_ = true;
        return;
    }
    again_ = false;
    // Small tables are worked out before the call returns, without CalculationStarted; Calculated
    // is emitted either way.
    if (table_.rows.size() < ThreadedFrom) {
        Apply(calculation_(table_));
        return;
    }
    emit CalculationStarted();
    // Shared by the worker, which fills it, and the finished handler, which reads it once the
    // worker is done.
    auto answer = std::make_shared<RunsAnswer>();
    const unsigned generation = generation_;
    // The thread gets its own copies of the table and the calculation, so edits may go on
    // meanwhile.
    QThread* thread = QThread::create(
        [answer, table = table_, calculation = calculation_] { *answer = calculation(table); });
    running_ = thread;
    // With the model as context the handler runs on the model's thread, where members may be
    // changed and views told.
    connect(thread, &QThread::finished, this, [this, thread, answer, generation] {
        thread->deleteLater();
        // Cleared before Recalculate, which would otherwise see a thread at work, set again_ and
        // return with nothing running.
        running_ = nullptr;
        // An outdated answer is dropped, so CalculationStarted can come more than once before one
        // Calculated.
        if (again_ || generation != generation_) {
            Recalculate();
        } else {
            Apply(std::move(*answer));
        }
    });
    thread->start();
}

void RunsModel::Apply(RunsAnswer answer) {
    // New sized columns change the column count, which takes a model reset. With the same columns
    // dataChanged is enough, and views keep their selection and scroll position.
    const bool sameColumns = answer.sizedColumns == answer_.sizedColumns;
    if (!sameColumns) {
        beginResetModel();
        answer_ = std::move(answer);
        endResetModel();
    } else {
        answer_ = std::move(answer);
        // Without rows there is no last cell for index to name.
        if (rowCount() > 0) {
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
        }
    }
    emit Calculated();
}

QStringList RunsModel::EmptyRow() const {
    QStringList row;
    for (qsizetype i = 0; i < table_.columns.size(); ++i) {
        row.append(QString());
    }
    return row;
}

// Takes cells already checked by SetCells. The calculation is asked for once, after the last cell,
// however many changed.
void RunsModel::WriteCells(const std::vector<std::pair<QPoint, QString>>& cells) {
    for (const auto& [cell, text] : cells) {
        table_.rows[static_cast<std::size_t>(cell.y())][cell.x()] = text;
        const QModelIndex at = index(cell.y(), cell.x());
        emit dataChanged(at, at);
    }
    Recalculate();
}

// Needs at least one row, since the last row announced is at + size - 1, and a place from 0 to
// rowCount.
void RunsModel::WriteRows(int at, const std::vector<QStringList>& rows) {
    beginInsertRows({}, at, at + static_cast<int>(rows.size()) - 1);
    table_.rows.insert(table_.rows.begin() + at, rows.begin(), rows.end());
    // Until the answer comes, the new runs have no figures.
    answer_.sized.insert(
        answer_.sized.begin() +
            std::min<std::ptrdiff_t>(at, static_cast<std::ptrdiff_t>(answer_.sized.size())),
        rows.size(), QStringList());
    // Faults and figures are shifted with the table, so that later runs keep their own. The place
    // is capped at the list's length because the answer may cover fewer rows than the table, as
    // after Reset.
    answer_.faults.insert(
        answer_.faults.begin() +
            std::min<std::ptrdiff_t>(at, static_cast<std::ptrdiff_t>(answer_.faults.size())),
        rows.size(), std::nullopt);
    endInsertRows();
    Recalculate();
}

void RunsModel::EraseRows(const std::vector<int>& rowsAscending) {
    // Highest first, so that the numbers still to come stay right. For {1, 3}, erasing 1 first
    // would make 3 point at what was row 4.
    for (auto row = rowsAscending.rbegin(); row != rowsAscending.rend(); ++row) {
        beginRemoveRows({}, *row, *row);
        table_.rows.erase(table_.rows.begin() + *row);
        if (static_cast<std::size_t>(*row) < answer_.sized.size()) {
            answer_.sized.erase(answer_.sized.begin() + *row);
        }
        if (static_cast<std::size_t>(*row) < answer_.faults.size()) {
            answer_.faults.erase(answer_.faults.begin() + *row);
        }
        endRemoveRows();
    }
    Recalculate();
}

// The common way in for typed and pasted texts. Cells outside the typed columns, unchanged cells
// and, with laid set, all cells are left out; if none remain, no undo step is made.
void RunsModel::SetCells(const QString& what,
                         const std::vector<std::pair<QModelIndex, QString>>& cells) {
    std::vector<std::pair<QPoint, QString>> changed;
    for (const auto& [at, text] : cells) {
        if (at.isValid() && IsInput(at.column()) && !table_.laid &&
            table_.rows[static_cast<std::size_t>(at.row())][at.column()] != text) {
            changed.emplace_back(QPoint(at.column(), at.row()), text);
        }
    }
    if (!changed.empty()) {
        undo_.push(new RunCellsCommand(*this, what, std::move(changed)));
    }
}

void RunsModel::InsertRuns(int at, int count) {
    if (count <= 0 || InputColumns() == 0 || table_.laid) {
        return;
    }
    // A place outside the table is moved to its start or end, within the range WriteRows needs.
    at = std::clamp(at, 0, rowCount());
    undo_.push(new InsertRunsCommand(
        *this, count == 1 ? tr("Insert run") : tr("Insert runs"), at,
        std::vector<QStringList>(static_cast<std::size_t>(count), EmptyRow())));
}

void RunsModel::RemoveRuns(std::vector<int> rows) {
    // Sorting and dropping duplicates gives the order the command and EraseRows rely on: {4, 1, 4}
    // becomes {1, 4}.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    std::erase_if(rows, [this](int row) { return row < 0 || row >= rowCount() || table_.laid; });
    if (rows.empty()) {
        return;
    }
    undo_.push(new RemoveRunsCommand(*this, rows.size() == 1 ? tr("Delete run") : tr("Delete runs"),
                                     std::move(rows)));
}

// Writes a block of cells as one undo step and adds runs where the table is too short. If each
// cell of the first row names a column, that row is a header and steers the cells below it, in
// whatever order; otherwise they go in from the current column rightwards. False means nothing was
// changed.
bool RunsModel::PasteBlock(const QModelIndex& at, const QList<QStringList>& block) {
    if (block.isEmpty() || InputColumns() == 0 || table_.laid) {
        return false;
    }
    // The columns the block's cells go to, left to right.
    std::vector<int> targets;
    qsizetype first = 0;
    const QStringList& head = block.front();
    const bool header = std::all_of(head.begin(), head.end(),
                                    [this](const QString& cell) { return ColumnNamed(cell) >= 0; });
    if (header) {
        for (const QString& cell : head) {
            targets.push_back(ColumnNamed(cell));
        }
        first = 1;
    } else {
        // Without a current cell in a typed column, the block starts at column 0.
        const int column = at.isValid() && IsInput(at.column()) ? at.column() : 0;
        qsizetype widest = 0;
        for (const QStringList& row : block) {
            widest = std::max(widest, row.size());
        }
        // Cells past the last typed column are dropped: with 6 such columns, a block 3 wide pasted
        // at column 4 fills 4 and 5.
        for (qsizetype c = 0; c < widest && column + c < InputColumns(); ++c) {
            targets.push_back(column + static_cast<int>(c));
        }
    }
    // A header with no rows under it, or a block without cells, has nothing to paste.
    if (first >= block.size() || targets.empty()) {
        return false;
    }
    // A block with its header starts a new run at the end, unless a cell is current.
    const int startRow = at.isValid() ? at.row() : (header ? rowCount() : 0);
    // With 10 runs, 4 rows pasted from row 8 need 12, so 2 are added.
    const int rowsNeeded = startRow + static_cast<int>(block.size() - first);
    undo_.beginMacro(tr("Paste"));
    // The rows have to exist before the cells are gathered: index gives an invalid index past the
    // last row, and SetCells would skip it.
    if (rowsNeeded > rowCount()) {
        undo_.push(new InsertRunsCommand(
            *this, tr("Insert runs"), rowCount(),
            std::vector<QStringList>(static_cast<std::size_t>(rowsNeeded - rowCount()),
                                     EmptyRow())));
    }
    std::vector<std::pair<QModelIndex, QString>> cells;
    for (qsizetype r = first; r < block.size(); ++r) {
        const int row = startRow + static_cast<int>(r - first);
        for (qsizetype c = 0; c < block[r].size() && c < static_cast<qsizetype>(targets.size());
             ++c) {
            cells.emplace_back(index(row, targets[static_cast<std::size_t>(c)]), block[r][c]);
        }
    }
    SetCells(tr("Paste"), cells);
    undo_.endMacro();
    return true;
}

// Ignores case and the spaces around the header asked for; the first match wins, and -1 means
// none.
int RunsModel::ColumnNamed(const QString& header) const {
    for (qsizetype c = 0; c < table_.columns.size(); ++c) {
        if (table_.columns[c].compare(header.trimmed(), Qt::CaseInsensitive) == 0) {
            return static_cast<int>(c);
        }
    }
    return -1;
}

int RunsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(table_.rows.size());
}

// Typed columns come first, so a sized column's place in the answer is its column less
// InputColumns().
int RunsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : InputColumns() + static_cast<int>(answer_.sizedColumns.size());
}

QVariant RunsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    const auto row = static_cast<std::size_t>(index.row());
    const int column = index.column();
    const std::optional<CellFault> fault =
        row < answer_.faults.size() ? answer_.faults[row] : std::nullopt;
    // A fault whose column is -1 matches no cell and so is not marked.
    const bool faulty = fault && fault->column == column;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        if (IsInput(column)) {
            return table_.rows[row][column];
        }
        // Empty until figures exist: a new run has an empty list, and the answer may have fewer
        // rows than the table.
        if (row < answer_.sized.size() && column - InputColumns() < answer_.sized[row].size()) {
            return answer_.sized[row][column - InputColumns()];
        }
        return {};
    case Qt::ToolTipRole:
        if (faulty) {
            return fault->reason;
        }
        return {};
    case Qt::DecorationRole:
        if (faulty) {
            return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
        }
        return {};
    case Qt::BackgroundRole:
        if (faulty) {
            // A warm tint over the base, readable in light and dark themes.
            QColor base = QApplication::palette().color(QPalette::Base);
            return QBrush(QColor::fromHsl(0, 200, base.lightness() > 127 ? 220 : 70));
        }
        if (!IsInput(column)) {
            return QApplication::palette().brush(QPalette::AlternateBase);
        }
        return {};
    case Qt::TextAlignmentRole:
        if (!IsInput(column)) {
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        }
        return {};
    case Qt::AccessibleDescriptionRole:
        if (faulty) {
            return fault->reason;
        }
        return {};
    default:
        return {};
    }
}

QVariant RunsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) {
        return {};
    }
    if (orientation == Qt::Vertical) {
        return section + 1;
    }
    if (IsInput(section)) {
        return table_.columns[section];
    }
    const qsizetype sized = section - InputColumns();
    return sized < answer_.sizedColumns.size() ? answer_.sizedColumns[sized] : QVariant();
}

Qt::ItemFlags RunsModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (IsInput(index.column()) && !table_.laid) {
        flags |= Qt::ItemIsEditable;
    }
    return flags;
}

// The edit is made by SetCells, whose command emits dataChanged. An unchanged text also returns
// true, but makes no undo step.
bool RunsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || !IsInput(index.column()) || table_.laid) {
        return false;
    }
    SetCells(tr("Edit %1 of run %2").arg(table_.columns[index.column()]).arg(index.row() + 1),
             {{index, value.toString()}});
    return true;
}

} // namespace drainage::window
