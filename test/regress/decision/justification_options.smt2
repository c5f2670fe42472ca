; The justification heuristic's options over term ITEs, whose skolem
; definitions it justifies first or last, once relevant or always, and with
; the dynamic order; formulas filed at a popped level leave with it.
; COMMAND-LINE: --check-models
; EXPECT: sat
; EXPECT: unsat
; EXPECT: sat
; EXPECT: sat
; EXPECT: unsat
; EXPECT: sat
; EXPECT: sat
; EXPECT: unsat
; EXPECT: sat
(set-option :decision justification)
(set-option :jh-skolem last)
(set-logic QF_UF)
(declare-sort U 0)
(declare-fun f (U) U)
(declare-const a U)
(declare-const b U)
(declare-const p Bool)
(declare-const q Bool)
(assert (= (f (ite p a b)) (ite q (f a) (f b))))
(assert (or (and p (not q)) (and (not p) q)))
(check-sat)
(push 1)
(assert (not (= (f a) (f b))))
(check-sat)
(pop 1)
(check-sat)
(reset)
(set-option :decision justification)
(set-option :jh-skolem-rlv always)
(set-logic QF_UF)
(declare-sort U 0)
(declare-fun f (U) U)
(declare-const a U)
(declare-const b U)
(declare-const p Bool)
(declare-const q Bool)
(assert (= (f (ite p a b)) (ite q (f a) (f b))))
(assert (or (and p (not q)) (and (not p) q)))
(check-sat)
(push 1)
(assert (not (= (f a) (f b))))
(check-sat)
(pop 1)
(check-sat)
(reset)
(set-option :decision justification)
(set-option :jh-rlv-order true)
(set-logic QF_UF)
(declare-sort U 0)
(declare-fun f (U) U)
(declare-const a U)
(declare-const b U)
(declare-const p Bool)
(declare-const q Bool)
(assert (= (f (ite p a b)) (ite q (f a) (f b))))
(assert (or (and p (not q)) (and (not p) q)))
(check-sat)
(push 1)
(assert (not (= (f a) (f b))))
(check-sat)
(pop 1)
(check-sat)
