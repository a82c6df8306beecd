/*
 * Builds the plain-text listing of every number attribute for one year, with CRLF line endings.
 * sections() describes the listing once as titled sections of blocks, and attributesText walks
 * through it. Plain and Counted sections print each block's categories as name：list. The element
 * and zodiac sections have their own writers, because their content follows the year. Every lookup
 * goes through the CategoryTable of the requested year.
 */
#include "core/numbers/attributes_text.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "core/numbers/category_table.h"
#include "core/numbers/elements.h"
#include "core/numbers/zodiac.h"
#include "core/text/number_text.h"

namespace zanpo {
namespace {

constexpr std::string_view kEol = "\r\n";

// A run of lines with no empty line inside: either a whole family in table
// order (no names) or the named Categories.
struct Block {
  CategoryFamily family;
  std::vector<std::string_view> names;
};

enum class SectionKind {
  Plain,     // name：list
  Counted,   // name：list, padded to a common column per block, then (N码)
  Elements,  // the yearly element tables and the elements by zodiac
  Zodiacs,   // the slots and the zodiac-group pairs
};

struct Section {
  std::string_view title;
  SectionKind kind;
  std::vector<Block> blocks;
};

using F = CategoryFamily;

const std::vector<Section>& sections() {
  // Built once, on first call. The order here is the order of the listing, and every name given is
  // looked up with table.at.
  static const std::vector<Section> all = {
      {"尾数类", SectionKind::Plain, {{F::Tail, {}}}},
      {"合尾类", SectionKind::Plain, {{F::SumTail, {}}}},
      {"合数类", SectionKind::Plain, {{F::DigitSum, {}}}},
      {"五行类", SectionKind::Elements, {}},
      {"生肖类", SectionKind::Zodiacs, {}},
      {"段数类", SectionKind::Plain, {{F::Segment, {}}}},
      {"头数（门数）类", SectionKind::Plain, {{F::Head, {}}}},
      {"半头类", SectionKind::Plain, {{F::HalfHead, {}}}},
      {"波色类", SectionKind::Counted, {{F::Wave, {}}}},
      {"半波类", SectionKind::Counted, {{F::HalfWave, {}}}},
      {"半单双", SectionKind::Counted, {{F::SizeParity, {"大单", "大双", "小单", "小双"}}}},
      {"模三类", SectionKind::Counted, {{F::Remainder, {"3余0", "3余1", "3余2"}}}},
      {"模四类", SectionKind::Counted, {{F::Remainder, {"4余0", "4余1", "4余2", "4余3"}}}},
      {"模六类", SectionKind::Counted, {{F::Remainder, {"6余0", "6余1", "6余2", "6余3", "6余4", "6余5"}}}},
      {"模七类",
       SectionKind::Counted,
       {{F::Remainder, {"7余0", "7余1", "7余2", "7余3", "7余4", "7余5", "7余6"}}}},
      {"单双类", SectionKind::Counted, {{F::SizeParity, {"单", "双"}}}},
      {"合单双", SectionKind::Counted, {{F::SizeParity, {"合单", "合双"}}}},
      {"大小类", SectionKind::Counted, {{F::SizeParity, {"大", "小"}}}},
      {"大小尾", SectionKind::Counted, {{F::SizeParity, {"大尾", "小尾"}}}},
      {"合大小", SectionKind::Counted, {{F::SizeParity, {"合大", "合小"}}}},
      {"码　类",
       SectionKind::Counted,
       {{F::Region, {"东码", "南码", "西码", "北码"}},
        {F::Region, {"前落码", "后落码"}},
        {F::Region, {"内围码", "外围码"}},
        {F::Region, {"楼上码", "楼下码"}},
        {F::Region, {"左边码", "右边码"}}}},
  };
  return all;
}

std::vector<const Category*> categoriesOf(const Block& block, const CategoryTable& table) {
  std::vector<const Category*> out;
  // With no names, a block takes every category of its family in table order; with names, it takes
  // exactly those, in the listed order. This lets one family, such as SizeParity or Remainder, be
  // split across several sections.
  if (block.names.empty()) {
    for (const Category* c : table.all())
      if (c->family == block.family) out.push_back(c);
  } else {
    for (std::string_view name : block.names) out.push_back(&table.at(name));
  }
  return out;
}

std::string joined(const std::vector<std::string_view>& words) {
  std::string out;
  for (std::string_view w : words) {
    if (!out.empty()) out += ' ';
    out += w;
  }
  return out;
}

void appendLine(std::string& text, std::string_view line) {
  text += line;
  text += kEol;
}

void appendBlock(std::string& text, const Block& block, bool counted, const CategoryTable& table) {
  const auto categories = categoriesOf(block, table);
  std::size_t column = 0;
  // column is the longest list plus one, so the counts line up after at least one blank. Lists of
  // 20 and 17 bytes give column 21 and paddings of 1 and 4.
  for (const Category* c : categories) column = std::max(column, listText(c->members).size() + 1);
  for (const Category* c : categories) {
    std::string line = c->attributesName + "：" + listText(c->members);
    if (counted) {
      line.append(column - listText(c->members).size(), ' ');
      line += "(" + std::to_string(c->members.size()) + "码)";
    }
    appendLine(text, line);
  }
}

void appendElements(std::string& text, const CategoryTable& table) {
  appendLine(text, "号码（每年一变）：");
  // Lists every year from kAttributesFirstYear to the table's year. A table year earlier than
  // kAttributesFirstYear lists only itself.
  for (int year = std::min(kAttributesFirstYear, table.year()); year <= table.year(); ++year) {
    appendLine(text, "[" + std::to_string(year) + "年五行]");
    for (std::string_view element : kElements) {
      std::vector<Number> members;
      for (Number n = 1; n <= kNumberCount; ++n)
        if (elementOfNumberInYear(n, year) == element) members.push_back(n);
      appendLine(text, std::string(element) + "号：" + listText(members));
    }
  }
  appendLine(text, "生肖（固定不变）：");
  for (const Category* c : table.all())
    if (c->family == F::ElementByZodiac) appendLine(text, c->attributesName + "：" + joined(c->animals));
}

void appendZodiacs(std::string& text, const CategoryTable& table) {
  appendLine(text, "生肖（01、02、03……肖。固定不变）：");
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    // Slot categories are named by the slot's two digits and 肖; slot 3 is "03肖".
    const Category& c = table.at(twoDigit(slot) + "肖");
    appendLine(text, c.attributesName + "：" + listText(c.members));
  }
  // The groups come in complementary pairs, one empty line before each pair.
  int row = 0;
  for (const Category* c : table.all()) {
    if (c->family != F::ZodiacGroup) continue;
    // An empty line goes before the 1st, 3rd, 5th group and so on, which gives one per pair in
    // table order.
    if (row++ % 2 == 0) text += kEol;
    appendLine(text, c->attributesName + "：" + joined(c->animals));
  }
  // Which animal sits in which slot is the one thing here that the year decides.
  text += kEol;
  appendLine(text, "[" + std::to_string(table.year()) + "年生肖]");
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    const std::string_view animal = animalOfSlotInYear(slot, table.year());
    // Each animal's members come from the category named by that animal, in the table's year.
    appendLine(text, std::string(animal) + "（" + twoDigit(slot) + "肖）：" + listText(table.at(animal).members));
  }
}

}  // namespace

std::string attributesText(int year) {
  const CategoryTable& table = CategoryTable::ofYear(year);
  std::string text;
  for (const Section& section : sections()) {
    // Every section, the first included, starts with an empty line before its title.
    text += kEol;
    appendLine(text, "〓〓【" + std::string(section.title) + "】〓〓");
    switch (section.kind) {
      case SectionKind::Elements: appendElements(text, table); break;
      case SectionKind::Zodiacs: appendZodiacs(text, table); break;
      case SectionKind::Plain:
      case SectionKind::Counted:
        for (std::size_t i = 0; i < section.blocks.size(); ++i) {
          if (i > 0) text += kEol;
          appendBlock(text, section.blocks[i], section.kind == SectionKind::Counted, table);
        }
        break;
    }
  }
  return text;
}

}  // namespace zanpo
