; COMMAND-LINE: --check-models
; EXPECT: sat
; EXPECT: ((t (tuple (as @U_0 U) true)) (s (tuple (as @U_0 U) false)))
; EXPECT: unsat
(set-logic ALL)
(set-option :produce-models true)
(declare-sort U 0)
(declare-const t (Tuple U Bool))
(declare-const s (Tuple U Bool))
(declare-const a U)
(assert (= t (tuple a true)))
(assert (= ((_ tuple.select 0) s) a))
(assert (not ((_ tuple.select 1) s)))
(assert (= ((_ tuple.project 1 0) t) (tuple true a)))
(check-sat)
(get-value (t s))
(assert (= s t))
(check-sat)
