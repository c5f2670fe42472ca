; Constant arrays, allowed with --arrays-exp: every index holds the value
; unless written.
; COMMAND-LINE: --arrays-exp --incremental
; EXPECT: unsat
; EXPECT: sat
; EXPECT: unsat
(set-logic QF_AX)
(declare-sort I 0)
(declare-const a (Array I Bool))
(declare-const x I)
(declare-const y I)
(assert (= a (store ((as const (Array I Bool)) true) x false)))
(push 1)
(assert (not (select a y)))
(assert (not (= x y)))
(check-sat)
(pop 1)
(assert (not (select a y)))
(check-sat)
(assert (= a ((as const (Array I Bool)) true)))
(check-sat)
