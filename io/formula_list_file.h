#pragma once
// The formulas a player keeps, "我的公式.txt" beside the other files: UTF-8,
// one "名称<TAB>公式" a line, so that the player may also keep it by hand.
// Written whole and atomically, under the file's lock, as the ledger is.
#include <QString>
#include <vector>

#include "io/program_dir.h"

namespace zanpo {

struct SavedFormula {
  QString name;
  QString formula;  // as the player wrote it: "杀肖 特+平1"
  bool operator==(const SavedFormula&) const = default;
};

class FormulaListFile {
 public:
  static constexpr const char* kFileName = "我的公式.txt";

  explicit FormulaListFile(ProgramDir directory);

  // In the file's order. A line without a tab is a formula named by itself;
  // blank lines are skipped. A missing or unreadable file is an empty list.
  std::vector<SavedFormula> read() const;
  // Adds the formula, or puts it in place of the one with the same name;
  // false when the file could not be written (it is then as it was).
  bool keep(const SavedFormula& formula) const;
  // False when the file could not be written.
  bool remove(const QString& name) const;

  QString path() const;

 private:
  ProgramDir directory_;
};

}  // namespace zanpo
