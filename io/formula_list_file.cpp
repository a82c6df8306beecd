#include "io/formula_list_file.h"

#include <QDeadlineTimer>
#include <QStringList>
#include <algorithm>
#include <functional>

#include "io/atomic_file.h"
#include "io/file_lock.h"
#include "io/read_file.h"

namespace zanpo {
namespace {

// Far above any list a player types.
constexpr qint64 kMaxListBytes = 4 * 1024 * 1024;
// Another copy holds the lock for the moment of one small read and write.
constexpr int kLockWaitMs = 5000;

std::vector<SavedFormula> parsed(const QByteArray& bytes) {
  std::vector<SavedFormula> formulas;
  for (QString line : QString::fromUtf8(bytes).split(QLatin1Char('\n'))) {
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    if (line.trimmed().isEmpty()) continue;
    const qsizetype tab = line.indexOf(QLatin1Char('\t'));
    if (tab < 0)
      formulas.push_back({line.trimmed(), line.trimmed()});
    else
      formulas.push_back({line.left(tab).trimmed(), line.mid(tab + 1).trimmed()});
  }
  return formulas;
}

// A name or formula on one line, the tab kept for the separator.
QString oneLine(const QString& text) {
  QString line = text;
  line.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
  return line.replace(QLatin1Char('\n'), QLatin1Char(' ')).trimmed();
}

QByteArray fileText(const std::vector<SavedFormula>& formulas) {
  QString text;
  for (const SavedFormula& f : formulas) text += oneLine(f.name) + QLatin1Char('\t') + oneLine(f.formula) + QLatin1Char('\n');
  return text.toUtf8();
}

}  // namespace

FormulaListFile::FormulaListFile(ProgramDir directory) : directory_(std::move(directory)) {}

QString FormulaListFile::path() const { return directory_.file(kFileName); }

std::vector<SavedFormula> FormulaListFile::read() const {
  const FileRead file = readFile(directory_.fileToRead(kFileName), kMaxListBytes);
  return file.outcome == FileRead::Outcome::Read ? parsed(file.bytes) : std::vector<SavedFormula>{};
}

namespace {

// Read, changed and written under the lock, so that a formula another copy
// keeps meanwhile is not written over.
bool change(const FormulaListFile& list, const std::function<void(std::vector<SavedFormula>&)>& edit) {
  const FileLockHolder lock(FileLock::besideFile(list.path()), QDeadlineTimer(kLockWaitMs));
  if (!lock.locked()) return false;
  const FileRead file = readFile(list.path(), kMaxListBytes);
  // A file that is there but cannot be read is not written over.
  if (file.unreadable()) return false;
  std::vector<SavedFormula> formulas = file.outcome == FileRead::Outcome::Read ? parsed(file.bytes) : list.read();
  edit(formulas);
  return writeFileAtomically(list.path(), fileText(formulas));
}

}  // namespace

bool FormulaListFile::keep(const SavedFormula& formula) const {
  const SavedFormula kept{oneLine(formula.name), oneLine(formula.formula)};
  return change(*this, [&](std::vector<SavedFormula>& formulas) {
    const auto same = std::find_if(formulas.begin(), formulas.end(), [&](const SavedFormula& f) { return f.name == kept.name; });
    if (same != formulas.end())
      *same = kept;
    else
      formulas.push_back(kept);
  });
}

bool FormulaListFile::remove(const QString& name) const {
  return change(*this, [&](std::vector<SavedFormula>& formulas) {
    std::erase_if(formulas, [&](const SavedFormula& f) { return f.name == name; });
  });
}

}  // namespace zanpo
