// Which theory owns a term or a type. It depends on the identifier tables
// and the term core only, so the environment can answer it without the
// rest of the theory interface.
#include "options/theory_of_mode.h"
#include "theory/theory.h"
#include "util/fatal_stream.h"

namespace tovra::internal::theory {

TheoryId Theory::theoryOf(TypeNode typeNode, TheoryId usortOwner)
{
  TheoryId id =
      typeNode.getKind() == kind::TYPE_CONSTANT
          ? typeConstantToTheoryId(typeNode.getConst<TypeConstant>())
          : kindToTheoryId(typeNode.getKind());
  return id == THEORY_BUILTIN ? usortOwner : id;
}

TheoryId Theory::theoryOf(TNode node,
                          options::TheoryOfMode mode,
                          TheoryId usortOwner)
{
  bool isVar = node.getMetaKind() == kind::metakind::VARIABLE;
  switch (mode)
  {
    case options::TheoryOfMode::Type:
      if (isVar)
      {
        return theoryOf(node.getType(), usortOwner);
      }
      if (node.getKind() == kind::EQUAL)
      {
        return theoryOf(node[0].getType(), usortOwner);
      }
      return kindToTheoryId(node.getKind());
    case options::TheoryOfMode::Term:
    {
      if (isVar)
      {
        return theoryOf(node.getType(), usortOwner) == THEORY_BOOL
                   ? THEORY_BOOL
                   : THEORY_UF;
      }
      if (node.getKind() != kind::EQUAL)
      {
        return kindToTheoryId(node.getKind());
      }
      TypeNode ltype = node[0].getType();
      TheoryId typeOwner = theoryOf(ltype, usortOwner);
      if (ltype != node[1].getType() || ltype.isBoolean())
      {
        return typeOwner;
      }
      // The sides are not equalities (those are booleans): no deeper walk.
      TheoryId lhsOwner = theoryOf(node[0], mode, usortOwner);
      TheoryId rhsOwner = theoryOf(node[1], mode, usortOwner);
      if (lhsOwner == rhsOwner)
      {
        return lhsOwner;
      }
      if (lhsOwner == typeOwner)
      {
        return rhsOwner;
      }
      if (rhsOwner == typeOwner)
      {
        return lhsOwner;
      }
      return lhsOwner < rhsOwner ? lhsOwner : rhsOwner;
    }
  }
  Unreachable();
}

}  // namespace tovra::internal::theory
