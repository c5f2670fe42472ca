; A merge refused with an error must not leave the solver unable to handle
; later merges: the problem after the pop is still found unsat.
; COMMAND-LINE: --arrays-exp --incremental
; EXPECT: (error "Array theory solver does not yet support write-chains connecting two different constant arrays")
; EXPECT: unsat
(set-logic QF_AX)
(declare-sort I 0)
(declare-const a (Array I Bool))
(declare-const b (Array I Bool))
(declare-const x (Array I Bool))
(declare-const i I)
(declare-const j I)
(push 1)
(assert (= (store ((as const (Array I Bool)) true) i false)
           (store ((as const (Array I Bool)) false) j true)))
(check-sat)
(pop 1)
(assert (= (store b i true) (store x j false)))
(assert (not (= i j)))
(assert (not (select x i)))
(check-sat)
