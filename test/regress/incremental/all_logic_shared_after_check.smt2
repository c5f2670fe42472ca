; COMMAND-LINE: --incremental
; EXPECT: sat
; EXPECT: unsat
; EXPECT: sat
; EXPECT: unsat
(set-logic ALL)
(declare-sort U 0)
(declare-const a U)
(declare-const b U)
(declare-const c U)
(declare-fun h (Bool) U)
(declare-fun p (U) Bool)
(assert (= a b))
(assert (= b c))
(check-sat)
; The Boolean arguments make terms shared only after the first check.
(push 1)
(assert (not (= (h (p a)) (h (p c)))))
(check-sat)
(pop 1)
(assert (distinct (h (p a)) (h (= a a)) c))
(check-sat)
(assert (p c))
(check-sat)
