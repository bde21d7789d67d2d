#pragma once
// What a report grid shows: records, one per row, each holding one cell per
// column item. A cell says what it shows (its caption, an icon, a text colour)
// and how it sorts against a cell of the same column (Compare). The grid owns
// its records and a record its cells.

#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <string>
#include <vector>

class CGridColumn {
public:
    CGridColumn(int itemIndex, std::wstring caption, int minWidth, bool sortable, int format)
        : m_nItemIndex(itemIndex), m_strCaption(std::move(caption)), m_nMinWidth(minWidth), m_bSortable(sortable),
          m_nFormat(format)
    {
    }

    // Which cell of a record the column shows.
    int GetItemIndex() const { return m_nItemIndex; }
    const std::wstring& GetCaption() const { return m_strCaption; }
    int GetMinWidth() const { return m_nMinWidth; }
    bool IsSortable() const { return m_bSortable; }
    // LVCFMT_LEFT, LVCFMT_RIGHT or LVCFMT_CENTER.
    int GetFormat() const { return m_nFormat; }

private:
    friend class CReportGrid;
    int m_nItemIndex;
    std::wstring m_strCaption;
    int m_nMinWidth;
    bool m_bSortable;
    int m_nFormat;
};

class CGridCell {
public:
    // No icon, the list's own text colour, no sort priority.
    static constexpr int kNoIcon = -1;
    static constexpr int kNoPriority = -1;

    CGridCell() = default;
    virtual ~CGridCell() = default;
    CGridCell(const CGridCell&) = delete;
    CGridCell& operator=(const CGridCell&) = delete;

    // The text the cell shows in the column.
    virtual std::wstring GetCaption(const CGridColumn* column) const = 0;
    // Negative, 0 or positive: this cell sorts before, with or after the other
    // in ascending order. The base compares the captions code unit by code unit.
    virtual int Compare(const CGridColumn* column, const CGridCell* other) const;

    int GetIconIndex() const { return m_nIconIndex; }
    void SetIconIndex(int index) { m_nIconIndex = index; }
    // CLR_DEFAULT: the list's own colour.
    COLORREF GetTextColor() const { return m_clrText; }
    void SetTextColor(COLORREF color) { m_clrText = color; }
    // Cells with a priority sort by it before anything else.
    int GetSortPriority() const { return m_nSortPriority; }
    void SetSortPriority(int priority) { m_nSortPriority = priority; }

private:
    int m_nIconIndex = kNoIcon;
    COLORREF m_clrText = CLR_DEFAULT;
    int m_nSortPriority = kNoPriority;
};

// A cell that shows a text of its own.
class CGridTextCell : public CGridCell {
public:
    explicit CGridTextCell(std::wstring text = {}) : m_strText(std::move(text)) {}
    std::wstring GetCaption(const CGridColumn* column) const override;
    const std::wstring& GetValue() const { return m_strText; }
    void SetValue(const std::wstring& text) { m_strText = text; }

private:
    std::wstring m_strText;
};

// A number shown without decimals; it sorts by its value.
class CGridNumberCell : public CGridCell {
public:
    explicit CGridNumberCell(double value = 0.0) : m_dValue(value) {}
    std::wstring GetCaption(const CGridColumn* column) const override;
    int Compare(const CGridColumn* column, const CGridCell* other) const override;
    double GetValue() const { return m_dValue; }
    void SetValue(double value) { m_dValue = value; }

private:
    double m_dValue;
};

// One row of a grid. Derived records carry what the program needs to find the
// row again (a key); the grid only shows the cells.
class CGridRecord {
public:
    CGridRecord() = default;
    virtual ~CGridRecord() = default;
    CGridRecord(const CGridRecord&) = delete;
    CGridRecord& operator=(const CGridRecord&) = delete;

    size_t GetItemCount() const { return m_items.size(); }
    // Null outside the record's cells.
    CGridCell* GetItem(size_t index) const { return index < m_items.size() ? m_items[index].get() : nullptr; }
    template <typename TCell>
    TCell* AddItem(std::unique_ptr<TCell> cell)
    {
        TCell* added = cell.get();
        m_items.push_back(std::move(cell));
        return added;
    }

    // The record's place in the grid's list of records (the order it was added in).
    size_t GetIndex() const { return m_nIndex; }

private:
    friend class CReportGrid;
    std::vector<std::unique_ptr<CGridCell>> m_items;
    size_t m_nIndex = 0;
};
