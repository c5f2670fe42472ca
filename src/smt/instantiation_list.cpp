#include "smt/instantiation_list.h"

#include <ostream>
#include <utility>

#include "printer/printer.h"

namespace tovra::internal {

InstantiationVec::InstantiationVec(const std::vector<Node>& terms,
                                   theory::InferenceId id,
                                   Node sourceArg)
    : d_terms(terms), d_inferenceId(id), d_sourceArg(std::move(sourceArg))
{
}

void InstantiationList::initialize(Node q) { d_quantifiedFormula = q; }

SkolemList::SkolemList(Node q, const std::vector<Node>& skolems)
    : d_quantifiedFormula(std::move(q)), d_skolems(skolems)
{
}

std::ostream& operator<<(std::ostream& out, const InstantiationList& ilist)
{
  Printer::getPrinter(out)->toStream(out, ilist);
  return out;
}

std::ostream& operator<<(std::ostream& out, const SkolemList& skl)
{
  Printer::getPrinter(out)->toStream(out, skl);
  return out;
}

}  // namespace tovra::internal
