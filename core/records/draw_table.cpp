#include "core/records/draw_table.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cctype>
#include <iterator>
#include <utility>

#include "core/calendar/lunar_date.h"
#include "core/numbers/number.h"
#include "core/records/draw_text_forms.h"
#include "core/text/utf8_char.h"
#include "core/text/number_text.h"
#include "core/text/table_text.h"

namespace zanpo {
namespace {

enum class Column { Id, Date, Numbers, NumbersInSizeOrder, Special };

struct ColumnName {
  std::string_view name;  // as headerKey makes it
  Column column;
};

// The names of whole columns; a numbers column is the drawn order, unless
// only the size order is there (the program's own export has both).
constexpr ColumnName kColumnNames[] = {
    {"期数", Column::Id},
    {"期号", Column::Id},
    {"期次", Column::Id},
    {"年份期数", Column::Id},
    {"draw", Column::Id},
    {"drawid", Column::Id},
    {"drawno", Column::Id},
    {"drawnumber", Column::Id},
    {"issue", Column::Id},
    {"id", Column::Id},
    {"日期", Column::Date},
    {"开奖日期", Column::Date},
    {"开奖时间", Column::Date},
    {"date", Column::Date},
    {"drawdate", Column::Date},
    {"平码", Column::Numbers},
    {"正码", Column::Numbers},
    {"落球序平码", Column::Numbers},
    {"开奖号码", Column::Numbers},
    {"号码", Column::Numbers},
    {"numbers", Column::Numbers},
    {"winningnumbers", Column::Numbers},
    {"drawnnumbers", Column::Numbers},
    {"balls", Column::Numbers},
    {"大小序平码", Column::NumbersInSizeOrder},
    {"特码", Column::Special},
    {"特别号码", Column::Special},
    {"特别号", Column::Special},
    {"特", Column::Special},
    {"extra", Column::Special},
    {"extranumber", Column::Special},
    {"special", Column::Special},
    {"specialnumber", Column::Special},
    {"bonus", Column::Special},
    {"bonusnumber", Column::Special},
    {"extraball", Column::Special},
    {"specialball", Column::Special},
};

// Six columns of one number each: one of these around the digit 1..6
// ("平码1", "No.1", "第1球", "ball 1").
constexpr std::string_view kNumberedColumns[] = {
    "平码", "正码", "号码", "平", "正", "球", "第球", "no", "n", "ball", "number", "num"};

constexpr std::string_view kChineseDigits[] = {"一", "二", "三", "四", "五", "六"};

// Lower case, without blanks and ASCII punctuation, Chinese digits 1..6 as
// ASCII ones: "Draw No." -> "drawno", "年份/期数" -> "年份期数", "正码一" -> "正码1".
std::string headerKey(std::string_view name) {
  std::string key;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    if (c >= 0x80) {
      const auto digit = std::find_if(std::begin(kChineseDigits), std::end(kChineseDigits),
                                      [&](std::string_view d) { return name.substr(i).starts_with(d); });
      if (digit != std::end(kChineseDigits)) {
        key += static_cast<char>('1' + (digit - std::begin(kChineseDigits)));
        i += digit->size() - 1;
      } else {
        key += name[i];
      }
    } else if (std::isalnum(c)) {
      key += static_cast<char>(std::tolower(c));
    }
  }
  return key;
}

// 1..6 for a numbered column, else 0.
int numberedColumn(const std::string& key) {
  const std::size_t digit = key.find_first_of("123456");
  if (digit == std::string::npos || key.find_first_of("0123456789", digit + 1) != std::string::npos) return 0;
  const std::string rest = key.substr(0, digit) + key.substr(digit + 1);
  return std::find(std::begin(kNumberedColumns), std::end(kNumberedColumns), rest) != std::end(kNumberedColumns) ? key[digit] - '0' : 0;
}

constexpr int kNone = -1;

// Which field holds what, by a header row, and how many fields it has.
struct Columns {
  std::size_t width = 0;
  int id = kNone;
  int date = kNone;
  int numbers = kNone;
  int special = kNone;
  std::array<int, 6> numbered = {kNone, kNone, kNone, kNone, kNone, kNone};

  bool hasNumbered() const { return std::none_of(numbered.begin(), numbered.end(), [](int c) { return c == kNone; }); }
  bool usable() const { return id != kNone && date != kNone && (numbers != kNone || hasNumbered()); }
};

Columns columnsNamed(const TableRow& header) {
  Columns columns;
  columns.width = header.filled;
  int sizeOrder = kNone;
  const auto take = [](int& column, int field) {
    if (column == kNone) column = field;
  };
  for (int f = 0; f < static_cast<int>(header.fields.size()); ++f) {
    const std::string key = headerKey(header.fields[static_cast<std::size_t>(f)]);
    if (const int k = numberedColumn(key)) {
      take(columns.numbered[static_cast<std::size_t>(k - 1)], f);
      continue;
    }
    const auto named = std::find_if(std::begin(kColumnNames), std::end(kColumnNames),
                                    [&](const ColumnName& c) { return c.name == key; });
    if (named == std::end(kColumnNames)) continue;
    switch (named->column) {
      case Column::Id: take(columns.id, f); break;
      case Column::Date: take(columns.date, f); break;
      case Column::Numbers: take(columns.numbers, f); break;
      case Column::NumbersInSizeOrder: take(sizeOrder, f); break;
      case Column::Special: take(columns.special, f); break;
    }
  }
  if (columns.numbers == kNone && !columns.hasNumbered()) columns.numbers = sizeOrder;
  return columns;
}

// The numbers of a row as its pieces give them. A number after a special
// marker ("特码：12", "+12") is the special one wherever it stands; without
// one, the last of seven is. Only the first seven of either kind are kept:
// a row with more is no draw, and needs only their count.
class RowNumbers {
 public:
  // Whether the piece is numbers or a marker.
  bool add(std::string_view piece) {
    const bool marked = std::exchange(afterMarker_, isSpecialMarker(piece));
    if (afterMarker_) return true;
    const auto numbers = writtenNumbers(piece);
    if (!numbers) return false;
    (marked && numbers->size() == 1 ? special_ : numbers_).add(*numbers);
    return true;
  }
  std::size_t count() const { return numbers_.count + special_.count; }
  // The numbers in the order drawn, the special one last; all of them when
  // there are no more than seven.
  std::vector<int> inOrder() const {
    std::vector<int> all = numbers_.first;
    all.insert(all.end(), special_.first.begin(), special_.first.end());
    return all;
  }

 private:
  struct Kept {
    std::vector<int> first;
    std::size_t count = 0;

    void add(const std::vector<int>& numbers) {
      count += numbers.size();
      for (int n : numbers)
        if (first.size() < kDrawSize) first.push_back(n);
    }
  };
  static constexpr std::size_t kDrawSize = 7;

  Kept numbers_;
  Kept special_;
  bool afterMarker_ = false;
};

// A row's pieces as read, before they are checked: views of its fields. An
// empty text is a piece that was not found.
struct RowPieces {
  std::string_view id;
  std::string_view date;
  RowNumbers numbers;
  std::string unreadable;  // the first piece with digits that no form reads, quoted
};

// No more of a field than this is quoted in a reason: a field of megabytes
// would make a reason that freezes the list showing it.
constexpr std::size_t kQuotedCharacters = 60;

std::string quotedPiece(std::string_view text) {
  std::size_t end = 0;
  for (std::size_t n = 0; n < kQuotedCharacters && end < text.size(); ++n) end += utf8CharAt(text, end).size;
  return "“" + std::string(text.substr(0, end)) + (end < text.size() ? "…”" : "”");
}

bool hasDigit(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A piece of numbers, a marker, or one that no form reads.
void addNumbers(std::string_view piece, RowNumbers& numbers, RowPieces& pieces) {
  if (!numbers.add(piece) && hasDigit(piece) && pieces.unreadable.empty()) pieces.unreadable = quotedPiece(piece);
}

// By a header row: the fields of the named columns.
RowPieces piecesByColumns(const std::vector<std::string>& fields, const Columns& columns) {
  RowPieces pieces;
  const auto field = [&](int column) -> std::string_view {
    return column != kNone && static_cast<std::size_t>(column) < fields.size() ? fields[static_cast<std::size_t>(column)]
                                                                               : std::string_view();
  };
  pieces.id = field(columns.id);
  pieces.date = field(columns.date);
  const auto addField = [&](int column) {
    forEachWrittenPiece(field(column), [&](std::string_view piece) { addNumbers(piece, pieces.numbers, pieces); });
  };
  if (columns.numbers != kNone) {
    addField(columns.numbers);
  } else {
    for (int column : columns.numbered) addField(column);
  }
  addField(columns.special);
  return pieces;
}

// Without a header: the first draw id, the first date, and the numbers that
// stand after the draw id (a running count before it is no draw number).
RowPieces piecesByContent(const std::vector<std::string>& fields) {
  RowPieces pieces;
  bool afterId = false;
  RowNumbers beforeId;
  for (const std::string& field : fields) {
    forEachWrittenPiece(field, [&](std::string_view piece) {
      if (pieces.id.empty() && writtenDrawId(piece)) {
        pieces.id = piece;
        afterId = true;
      } else if (pieces.date.empty() && writtenDate(piece)) {
        pieces.date = piece;
      } else {
        addNumbers(piece, afterId ? pieces.numbers : beforeId, pieces);
      }
    });
  }
  if (!afterId) pieces.numbers = std::move(beforeId);
  return pieces;
}

// Whether a row of a table without a header that names its columns can be
// a draw at all: a draw id or a date, or several numbers. Rows before the
// first such row are titles and headers.
bool looksLikeDraw(const std::vector<std::string>& fields) {
  bool idOrDate = false;
  std::size_t numbers = 0;
  for (const std::string& field : fields)
    forEachWrittenPiece(field, [&](std::string_view piece) {
      if (writtenDrawId(piece) || writtenDate(piece)) {
        idOrDate = true;
      } else if (const auto n = writtenNumbers(piece)) {
        numbers += n->size();
      }
    });
  return idOrDate || numbers >= 3;
}

struct Checked {
  std::optional<ImportedDraw> draw;
  std::vector<std::string> reasons;
  bool dayAbove12 = false;
  bool dayFirst = false;
};

// A date written without its year ("12月28日") has the draw id's; two
// digits of a year are this century's, as chat messages write the draws of
// the day.
int yearOfId(const RowPieces& pieces) {
  const auto id = writtenDrawId(pieces.id);
  return !id ? 0 : id->shortYear ? 2000 + id->year : id->year;
}

void checkDate(const RowPieces& pieces, ImportedDraw& draw, Checked& checked) {
  if (pieces.date.empty()) {
    checked.reasons.push_back("找不到开奖日期");
    return;
  }
  const auto date = writtenDate(pieces.date);
  if (!date) {
    checked.reasons.push_back("日期无法识别：" + quotedPiece(pieces.date));
    return;
  }
  const int year = date->year != 0 ? date->year : yearOfId(pieces);
  if (year == 0) {
    checked.reasons.push_back("日期没有年份：" + quotedPiece(pieces.date));
    return;
  }
  checked.dayFirst = date->dayFirst;
  checked.dayAbove12 = date->dayFirst && date->day > 12;
  const std::string order = date->dayFirst ? "（按日/月/年）" : "";
  if (!isCalendarDate(year, date->month, date->day)) {
    checked.reasons.push_back("日期不存在：" + quotedPiece(pieces.date) + order);
    return;
  }
  if (!lotteryYearOf(year, date->month, date->day)) {
    checked.reasons.push_back("日期超出历法范围：" + quotedPiece(pieces.date));
    return;
  }
  draw.year = year;
  draw.month = date->month;
  draw.day = date->day;
}

void checkId(const RowPieces& pieces, ImportedDraw& draw, Checked& checked) {
  if (pieces.id.empty()) {
    checked.reasons.push_back("找不到期数");
    return;
  }
  const auto id = writtenDrawId(pieces.id);
  if (!id) {
    checked.reasons.push_back("期数无法识别：" + quotedPiece(pieces.id));
    return;
  }
  if (id->issue == 0) checked.reasons.push_back("期数不能为 0：" + quotedPiece(pieces.id));
  draw.issue = id->issue;
  // The date is checked first; without it the year cannot be compared.
  if (draw.year == 0) return;
  const bool sameYear = id->shortYear ? id->year == draw.year % 100 : id->year == draw.year;
  if (!sameYear)
    checked.reasons.push_back("期数的年份与开奖日期不符：" + quotedPiece(pieces.id) + "，" + quotedPiece(pieces.date));
}

void checkNumbers(const RowPieces& pieces, ImportedDraw& draw, Checked& checked) {
  const std::size_t count = pieces.numbers.count();
  if (count != draw.drawn.size() + 1) {
    std::string reason = "号码应为 6 个平码和 1 个特码，找到 " + std::to_string(count) + " 个";
    if (!pieces.unreadable.empty()) reason += "，无法识别：" + pieces.unreadable;
    checked.reasons.push_back(reason);
    return;
  }
  const std::vector<int> numbers = pieces.numbers.inOrder();
  std::bitset<100> seen;
  for (int n : numbers) {
    if (!isNumber(n)) {
      checked.reasons.push_back("号码超出 01～49：" + std::to_string(n));
    } else if (seen[static_cast<std::size_t>(n)]) {
      checked.reasons.push_back("号码重复：" + twoDigit(n));
    }
    seen.set(static_cast<std::size_t>(n));
  }
  std::copy_n(numbers.begin(), draw.drawn.size(), draw.drawn.begin());
  draw.special = numbers.back();
}

Checked checkedDraw(const RowPieces& pieces) {
  Checked checked;
  ImportedDraw draw;
  checkDate(pieces, draw, checked);
  checkId(pieces, draw, checked);
  checkNumbers(pieces, draw, checked);
  if (checked.reasons.empty()) checked.draw = draw;
  return checked;
}

std::string joined(const std::vector<std::string>& reasons) {
  std::string text;
  for (const std::string& reason : reasons) text += (text.empty() ? "" : "；") + reason;
  return text;
}

std::string lineText(int line) { return "第 " + std::to_string(line) + " 行"; }

// Why the row cannot be read as a draw at all, before its pieces are looked
// at; empty when it can.
std::string unreadableRow(const TableRow& row, const std::optional<Columns>& columns) {
  if (row.strayQuote) return lineText(row.strayQuote) + "的引号没有闭合";
  // Without a header the fields are read by what they look like; beyond
  // the fields kept, nothing of them is seen.
  if (!columns && row.filled > row.fields.size()) return "字段太多（" + std::to_string(row.filled) + " 个）";
  return {};
}

}  // namespace

std::optional<DrawTable> readDrawTable(std::string bytes) {
  const auto text = tableTextAsUtf8(std::move(bytes));
  if (!text) return std::nullopt;
  TableRows rows(*text);

  // The first rows up to the first that can be a draw; the last of them
  // whose names find every column is the header. Blank-separated text has
  // no columns to name: a numbers field there is six fields of its own.
  bool inDraws = false;
  std::optional<Columns> columns;
  DrawTable read;
  bool anyDayFirst = false;
  bool anyDayAbove12 = false;
  while (const std::optional<TableRow> row = rows.next()) {
    if (!inDraws && !looksLikeDraw(row->fields)) {
      const Columns named = columnsNamed(*row);
      if (named.usable() && rows.separator() != FieldSeparator::Blanks) columns = named;
      continue;
    }
    inDraws = true;
    if (std::none_of(row->fields.begin(), row->fields.end(), [](const std::string& f) { return hasDigit(f); })) continue;

    std::vector<std::string> reasons;
    if (const std::string why = unreadableRow(*row, columns); !why.empty()) {
      reasons.push_back(why);
    } else {
      if (columns && row->filled > columns->width)
        reasons.push_back("多出 " + std::to_string(row->filled - columns->width) + " 个字段");
      const Checked checked = checkedDraw(columns ? piecesByColumns(row->fields, *columns) : piecesByContent(row->fields));
      anyDayFirst = anyDayFirst || checked.dayFirst;
      anyDayAbove12 = anyDayAbove12 || checked.dayAbove12;
      reasons.insert(reasons.end(), checked.reasons.begin(), checked.reasons.end());
      if (reasons.empty()) {
        read.draws.push_back(*checked.draw);
        read.draws.back().line = row->line;
        continue;
      }
    }
    // A quote that closes only lines later takes those lines into the row:
    // each of them is a bad line, and the reason says where they went.
    if (row->quoteOpens != 0)
      reasons.push_back(lineText(row->quoteOpens) + "的引号到" + lineText(row->quoteCloses) + "才闭合，其间 " +
                        std::to_string(row->quoteCloses - row->quoteOpens + 1) + " 行读成了一行");
    read.bad.add({0, row->line, row->lastLine - row->line + 1, joined(reasons)});
  }
  read.dayFirst = !anyDayFirst ? DayFirstDates::None : anyDayAbove12 ? DayFirstDates::Confirmed : DayFirstDates::Unconfirmed;
  return read;
}

}  // namespace zanpo
