#include "smt/model.h"

#include <ostream>

#include "options/io_utils.h"
#include "printer/printer.h"

namespace tovra::internal::smt {

Model::Model(bool isKnownSat, const std::string& inputName)
    : d_inputFile(inputName), d_answerSat(isKnownSat)
{
}

void Model::addDeclarationSort(const TypeNode& tn,
                               const std::vector<Node>& elements)
{
  d_sorts.push_back(tn);
  d_sortElements[tn] = elements;
}

void Model::addDeclarationTerm(const Node& n, const Node& value)
{
  d_terms.push_back(n);
  d_termValues[n] = value;
}

void Model::setHeapModel(const Node& heap, const Node& nilEquality)
{
  d_heap = heap;
  d_nilEquality = nilEquality;
}

const std::vector<Node>& Model::getDomainElements(const TypeNode& tn) const
{
  static const std::vector<Node> s_none;
  auto it = d_sortElements.find(tn);
  return it == d_sortElements.end() ? s_none : it->second;
}

Node Model::getValue(TNode n) const
{
  auto it = d_termValues.find(n);
  return it == d_termValues.end() ? Node::null() : it->second;
}

bool Model::getHeapModel(Node& heap, Node& nilEquality) const
{
  if (d_heap.isNull() || d_nilEquality.isNull())
  {
    return false;
  }
  heap = d_heap;
  nilEquality = d_nilEquality;
  return true;
}

std::ostream& operator<<(std::ostream& out, const Model& m)
{
  options::ioutils::Scope scope(out);
  options::ioutils::applyDagThresh(out, 0);
  Printer::getPrinter(out)->toStream(out, m);
  return out;
}

}  // namespace tovra::internal::smt
