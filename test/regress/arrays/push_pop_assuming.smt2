; Incremental use: assumptions and pushed assertions go away, the solver's
; lemmas stay sound across them.
; COMMAND-LINE: --incremental
; EXPECT: sat
; EXPECT: unsat
; EXPECT: sat
; EXPECT: unsat
; EXPECT: sat
(set-logic QF_AX)
(declare-sort I 0)
(declare-sort E 0)
(declare-const a (Array I E))
(declare-const b (Array I E))
(declare-const i I)
(declare-const j I)
(declare-const e E)
(assert (= b (store a i e)))
(check-sat)
(check-sat-assuming ((= i j) (not (= (select b j) e))))
(check-sat-assuming ((not (= i j)) (not (= (select b j) e))))
(push 1)
(assert (not (= (select b j) (select a j))))
(assert (not (= i j)))
(check-sat)
(pop 1)
(check-sat)
