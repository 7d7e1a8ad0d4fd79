/*
 * Lets a screen reader walk the review grid as a table of questions, although the grid keeps its
 * column titles in an ordinary first row. A factory gives a ReviewTable its own accessible
 * interface, which makes title, row header and cell parts on demand and keeps them under their
 * child numbers. Parts count question rows from 0, so row_ + 1 leads back to the grid row. Focus
 * and selection events carry the same child numbers, so an event and a later lookup name the same
 * part.
 */
#include "ReviewTable.h"

#include "AccessibleEvents.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFocusEvent>
#include <QHash>
#include <QPointer>

#include <algorithm>

namespace player {

namespace {

// A RowHeader has no grid cell behind it: it exists for screen readers and reads as the question's
// number.
enum class Part { Title, RowHeader, Cell };

class ReviewTableAccessible;

// A title, a row header or a cell of the table as a screen reader reads it.
// Each reads the table as it stands when asked, so cells written after it
// was made read right.
class ReviewPartAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    ReviewPartAccessible(ReviewTable* table, Part part, int row, int column)
        : table_(table), part_(part), row_(row), column_(column)
    {
    }

    // A part stays registered after the table has shrunk or gone, so its place is checked anew at
    // each call.
    bool isValid() const override
    {
        return table_ && row_ < table_->QuestionRows() && column_ < table_->columnCount();
    }
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(table_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind != QAccessible::Name || !table_)
            return {};
        // Question row 0 reads its cells from grid row 1, and its header says "1".
        switch (part_) {
        case Part::Title: return Shown(0, column_);
        case Part::RowHeader: return QString::number(row_ + 1);
        case Part::Cell: return Shown(row_ + 1, column_);
        }
        return {};
    }

    QAccessible::Role role() const override
    {
        switch (part_) {
        case Part::Title: return QAccessible::ColumnHeader;
        case Part::RowHeader: return QAccessible::RowHeader;
        case Part::Cell: break;
        }
        return QAccessible::Cell;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        // Titles and row headers keep the default state: they can be neither selected nor focused.
        if (!table_ || part_ != Part::Cell)
            return state;
        const QModelIndex index = Index();
        state.selectable = true;
        state.focusable = true;
        state.selected = table_->selectionModel()->isSelected(index);
        // The current cell counts as focused only while the table itself has the keyboard.
        state.focused = table_->hasFocus() && table_->currentIndex() == index;
        state.readOnly = true;
        return state;
    }

    // On screen: a title is its cell of the first row, a row header the
    // question's whole row.
    QRect rect() const override
    {
        if (!table_)
            return {};
        QRect area;
        // The header's area is the union of the row's cell rectangles. These are in viewport
        // coordinates, hence the mapping from the viewport and not from the table.
        if (part_ == Part::RowHeader)
            for (int column = 0; column < table_->columnCount(); ++column)
                area |= table_->visualRect(table_->model()->index(row_ + 1, column));
        else
            area = table_->visualRect(table_->model()->index(part_ == Part::Title ? 0 : row_ + 1, column_));
        return QRect(table_->viewport()->mapToGlobal(area.topLeft()), area.size());
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast picks the right base subobject before the pointer becomes void*; without it the
        // caller would read the wrong one of the two bases.
        if (type == QAccessible::TableCellInterface && part_ == Part::Cell)
            return static_cast<QAccessibleTableCellInterface*>(this);
        return nullptr;
    }

    bool isSelected() const override { return state().selected; }
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override;
    int columnIndex() const override { return column_; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

    Part Kind() const { return part_; }
    int Row() const { return row_; }
    int Column() const { return column_; }

private:
    QString Shown(int row, int column) const
    {
        // A grid cell that was never given an item reads as empty text.
        const QTableWidgetItem* item = table_->item(row, column);
        return item ? item->text() : QString();
    }
    QModelIndex Index() const { return table_->model()->index(row_ + 1, column_); }

    // Turns null when the table is destroyed, which the methods check before they read from it.
    QPointer<ReviewTable> table_;
    Part part_;
    // The question's row, counted from 0 without the title row; a title holds 0 here.
    int row_;
    // A row header holds 0 here, not the -1 it is recognised by in child().
    int column_;
};

// The table itself: its children are made when first asked for and kept
// (screen readers tell them apart by their ids) for the table's life.
class ReviewTableAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit ReviewTableAccessible(ReviewTable* table) : QAccessibleWidget(table, QAccessible::Table) {}

    ~ReviewTableAccessible() override
    {
        // The parts belong to no QObject, so nothing else would take them out of Qt's registry
        // when the table's interface goes.
        for (const QAccessible::Id id : std::as_const(children_))
            QAccessible::deleteAccessibleInterface(id);
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    int childCount() const override { return Table()->ChildCount(); }

    QAccessibleInterface* child(int index) const override
    {
        const ReviewTable* table = Table();
        if (index < 0 || index >= table->ChildCount())
            return nullptr;
        // Answers the part made earlier, so its id stays the same from call to call.
        if (const auto made = children_.constFind(index); made != children_.constEnd())
            return QAccessible::accessibleInterface(*made);
        Part part = Part::Title;
        int row = 0;
        int column = index;
        // Titles come first, then for each question its header and its cells. With three columns,
        // index 9 leaves rest 6: row 6 / 4 = 1, column 6 % 4 - 1 = 1, a cell. Index 7 leaves rest
        // 4: row 1, column -1, its header. TitleChild, RowHeaderChild and CellChild must number
        // the same way, or events and header lookups name the wrong part.
        if (index >= table->columnCount()) {
            const int rest = index - table->columnCount();
            row = rest / (table->columnCount() + 1);
            column = rest % (table->columnCount() + 1) - 1;
            part = column < 0 ? Part::RowHeader : Part::Cell;
            column = std::max(column, 0);
        }
        auto* made = new ReviewPartAccessible(const_cast<ReviewTable*>(table), part, row, column);
        // Registering hands the part to Qt, which keeps it until it is deleted by this id.
        children_.insert(index, QAccessible::registerAccessibleInterface(made));
        return made;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const auto* part = dynamic_cast<const ReviewPartAccessible*>(child);
        // Refuses a part of another review table, whose row and column would otherwise pass for a
        // place in this one.
        if (!part || part->parent() != this)
            return -1;
        switch (part->Kind()) {
        case Part::Title: return Table()->TitleChild(part->Column());
        case Part::RowHeader: return Table()->RowHeaderChild(part->Row());
        case Part::Cell: break;
        }
        return Table()->CellChild(part->Row(), part->Column());
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        const ReviewTable* table = Table();
        // The caller gives screen coordinates, while indexAt expects those of the viewport.
        const QModelIndex index = table->indexAt(table->viewport()->mapFromGlobal(QPoint(x, y)));
        if (!index.isValid())
            return nullptr;
        // A point answers a title or a cell, never a row header, although the header's rectangle
        // covers the whole row.
        return child(index.row() == 0 ? table->TitleChild(index.column())
                                      : table->CellChild(index.row() - 1, index.column()));
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QString columnDescription(int column) const override
    {
        const QTableWidgetItem* title = Table()->item(0, column);
        return title ? title->text() : QString();
    }
    QString rowDescription(int row) const override
    {
        return row >= 0 && row < rowCount() ? QString::number(row + 1) : QString();
    }
    int columnCount() const override { return Table()->columnCount(); }
    // Title row left out: its texts are given as column headers instead.
    int rowCount() const override { return Table()->QuestionRows(); }
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        // Checked here because child() could not tell: in a table of three columns, column 3 of
        // row 0 would come out as index 7, the header of row 1.
        if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
            return nullptr;
        return child(Table()->CellChild(row, column));
    }

    QList<QAccessibleInterface*> selectedCells() const override
    {
        QList<QAccessibleInterface*> cells;
        // Selected cells of the title row are left out, as they are no question's cells.
        for (const QModelIndex& index : Table()->selectionModel()->selectedIndexes())
            if (index.row() > 0)
                cells << cellAt(index.row() - 1, index.column());
        return cells;
    }
    int selectedCellCount() const override { return int(selectedCells().size()); }
    // Selection is told by cells alone, so whole rows and columns are reported as never selected.
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    // The review is read, not worked on: a screen reader selects nothing.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // The grid keeps its rows and columns; a changed cell reads anew when asked.
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    // The cast holds because the constructor takes nothing but a ReviewTable.
    ReviewTable* Table() const { return static_cast<ReviewTable*>(widget()); }

    // Ids by child index. An index stands for the same part only while the column count stays the
    // same; added rows just bring new indexes. Mutable, since the const child() fills it.
    mutable QHash<int, QAccessible::Id> children_;
};

QList<QAccessibleInterface*> ReviewPartAccessible::columnHeaderCells() const
{
    if (!table_)
        return {};
    // Asks the table's interface, so the header answered is the same kept part that child() gives,
    // made now if need be.
    return {QAccessible::queryAccessibleInterface(table_.data())->child(table_->TitleChild(column_))};
}

QList<QAccessibleInterface*> ReviewPartAccessible::rowHeaderCells() const
{
    if (!table_)
        return {};
    return {QAccessible::queryAccessibleInterface(table_.data())->child(table_->RowHeaderChild(row_))};
}

QAccessibleInterface* ReviewTableFactory(const QString& className, QObject* object)
{
    // Qt asks by class name, and plain QTableWidgets come by this name too; the cast picks out the
    // review tables, and null leaves the others to Qt's own interface.
    if (className == QLatin1String("QTableWidget"))
        if (auto* table = dynamic_cast<ReviewTable*>(object))
            return new ReviewTableAccessible(table);
    return nullptr;
}

// Tells screen readers of a change of `index` (a cell of a question) as
// `kind`, by its place among the table's children.
void TellOfCell(ReviewTable* table, const QModelIndex& index, QAccessible::Event kind)
{
    if (!platform::AccessibleEventsWanted() || !index.isValid() || index.row() == 0)
        return;
    QAccessibleEvent event(table, kind);
    // Grid row 2, column 1 is sent as question row 1, column 1: child 9 when there are three
    // columns.
    event.setChild(table->CellChild(index.row() - 1, index.column()));
    platform::SendAccessibleEvent(event);
}

}  // namespace

// An interface Qt made for the table while it was being made, with a
// screen reader already listening, goes.
ReviewTable::ReviewTable(int rows, int columns, QWidget* parent) : QTableWidget(rows, columns, parent)
{
    // The static's initialiser runs once, at the first table; the comma expression only gives it a
    // value to hold.
    static const bool factoryInstalled = (QAccessible::installFactory(ReviewTableFactory), true);
    (void)factoryInstalled;
    // While the base constructor runs, the object is not yet a ReviewTable, so the factory turns
    // it down. Qt keeps the interface it made then, and deleting it lets the next query reach the
    // factory.
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(this);
    if (made && !dynamic_cast<ReviewTableAccessible*>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

// Qt's own table would number the children its way, with the title row
// among the rows: the events name them as this table's interface does.
void ReviewTable::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    TellOfCell(this, current, QAccessible::Focus);
    // Goes straight to QAbstractItemView, past QTableView's override, which would send an event
    // with its own numbering.
    QAbstractItemView::currentChanged(current, previous);
}

void ReviewTable::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    // Tells of the first index of each list alone. An empty list gives an invalid index, which
    // TellOfCell drops.
    TellOfCell(this, selected.indexes().value(0), QAccessible::SelectionAdd);
    TellOfCell(this, deselected.indexes().value(0), QAccessible::SelectionRemove);
    QAbstractItemView::selectionChanged(selected, deselected);
}

// The keyboard comes to question 1's first cell, the title row taking none.
void ReviewTable::focusInEvent(QFocusEvent* event)
{
    // A mouse click chooses its own cell, so it is left alone. NoUpdate makes the cell current
    // without selecting it. This goes before the base handler, which would otherwise look for a
    // starting cell itself.
    if (!currentIndex().isValid() && QuestionRows() > 0 && event->reason() != Qt::MouseFocusReason)
        selectionModel()->setCurrentIndex(model()->index(1, 0), QItemSelectionModel::NoUpdate);
    QTableWidget::focusInEvent(event);
}

}  // namespace player
