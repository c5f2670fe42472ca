; A conflict explained through a read-over-write fact whose reason is a
; derived disequality of indices: the reason is explained by the literals it
; was derived from, also after the engine merged its sides.
; COMMAND-LINE: --preregister-mode=lazy
; EXPECT: sat
(set-logic QF_AUF)
(declare-sort U0 0)
(declare-const u0_0 U0)
(declare-fun u0_2 () U0)
(declare-fun u0_3 () U0)
(declare-const a0_0 (Array U0 U0))
(declare-fun a0_1 () (Array U0 U0))
(declare-fun a0_2 () (Array U0 U0))
(declare-const p1 Bool)
(define-fun m0 ((a0 U0) (a1 U0)) U0 (select a0_0 (select (ite p1 a0_2 a0_1) (select a0_1 a0))))
(assert (and (= (m0 u0_3 u0_0) u0_3) (or (distinct a0_2 (store a0_2 (select a0_0 u0_2) u0_3)) (distinct u0_3 (select a0_2 u0_2)))))
(check-sat)
