#pragma once
// How a formula's judgement and a ranking are written, for the command line
// and the window alike.
#include <optional>
#include <string>

#include "core/formula/formula_judge.h"
#include "core/formula/formula_kill.h"
#include "core/formula/formula_ranking.h"

namespace zanpo {

// One TSV line: 期数, 日期, 所杀, 特码, 是 or 否, 剩余码数
// ("2025072\t20250703\t马\t30\t是\t45"); `lines` are those judged.
std::string formulaDrawLine(const RecordLines& lines, const FormulaDraw& draw);

// The back-test's summary line, then the runs of hits and what luck gives.
std::string formulaSummaryLine(const FormulaBacktest& result);

// "下期 杀马（01 13 25 37 49）", or why there is none.
std::string nextKillLine(const std::optional<FormulaKill>& kill);

// One TSV line: 公式, 存活, 期数, 基准, p值, q值
// ("平4+14\t472\t500\t91.6%\t0.0116\t0.964"); p and q to three significant
// digits.
std::string rankedFormulaLine(const RankedFormula& formula);

// How many were tried, and whether any beat luck once that is counted.
std::string rankingClosingLine(const FormulaRanking& ranking);

}  // namespace zanpo
