; COMMAND-LINE: --produce-models
; EXPECT: sat
; EXPECT: sat
; EXPECT: (((= s x) false))
; EXPECT: sat
; EXPECT: unsat
(set-logic QF_UF)
(declare-sort U 0)
(declare-const x U)
(push 1)
(declare-const s Bool)
(assert s)
(check-sat)
(pop 1)
(push 1)
(declare-const s U)
(assert (distinct s x))
(check-sat)
(get-value ((= s x)))
(pop 1)
(declare-const s Bool)
(assert (not s))
(check-sat)
(reset-assertions)
(declare-const x Bool)
(assert (and x (not x)))
(check-sat)
