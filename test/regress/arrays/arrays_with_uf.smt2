; Reads and functions share terms: congruence through the function and
; read-over-write together.
; EXPECT: unsat
; EXPECT: sat
(set-logic QF_AUF)
(declare-sort I 0)
(declare-sort E 0)
(declare-fun f (E) I)
(declare-const a (Array I E))
(declare-const b (Array I E))
(declare-const i I)
(declare-const e E)
(push 1)
(assert (= b (store a (f e) e)))
(assert (not (= (select b (f (select b (f e)))) e)))
(check-sat)
(pop 1)
(assert (= b (store a i e)))
(assert (not (= (select b (f (select a i))) e)))
(check-sat)
