; The lemma-based bit-blasting solver decides the same problems.
; COMMAND-LINE: --incremental --bv-solver=bitblast-internal --produce-models
; EXPECT: sat
; EXPECT: ((x #b00001100) (y #b00000011))
; EXPECT: unsat
; EXPECT: unsat
(set-logic QF_BV)
(declare-const x (_ BitVec 8))
(declare-const y (_ BitVec 8))
(assert (= (bvudiv x y) #x04))
(assert (= (bvurem x y) #x00))
(assert (bvult x #x0d))
(assert (bvugt x #x0b))
(check-sat)
(get-value (x y))
(push 1)
(assert (bvslt x #x00))
(check-sat)
(pop 1)
(assert (not (= (bvmul y #x04) x)))
(check-sat)
