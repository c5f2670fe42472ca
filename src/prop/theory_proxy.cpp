#include "prop/theory_proxy.h"

#include "util/exception.h"

namespace tovra::internal::prop {

namespace {

[[noreturn]] void notBuilt() { throwNotYetSupported("the theory proxy"); }

}  // namespace

TheoryProxy::TheoryProxy(Env&, PropEngine*, TheoryEngine*, SkolemDefManager*)
{
  notBuilt();
}

TheoryProxy::~TheoryProxy() {}

void TheoryProxy::theoryCheck(theory::Theory::Effort) { notBuilt(); }

void TheoryProxy::theoryPropagate(std::vector<SatLiteral>&) { notBuilt(); }

void TheoryProxy::explainPropagation(SatLiteral, SatClause&) { notBuilt(); }

void TheoryProxy::enqueueTheoryLiteral(const SatLiteral&) { notBuilt(); }

SatLiteral TheoryProxy::getNextDecisionRequest(bool&, bool&) { notBuilt(); }

bool TheoryProxy::theoryNeedCheck() const { notBuilt(); }

bool TheoryProxy::isDecisionEngineDone() { notBuilt(); }

void TheoryProxy::notifyRestart() { notBuilt(); }

void TheoryProxy::notifyBacktrack() { notBuilt(); }

void TheoryProxy::spendResource(Resource) { notBuilt(); }

Node TheoryProxy::getNode(SatLiteral) { notBuilt(); }

CnfStream* TheoryProxy::getCnfStream() const { notBuilt(); }

void TheoryProxy::notifySatClause(const SatClause&) { notBuilt(); }

}  // namespace tovra::internal::prop
