; Bit-vectors combined with uninterpreted functions: congruence over
; bit-vector arguments and results shared between the two theories.
; COMMAND-LINE: --incremental --produce-models
; EXPECT: unsat
; EXPECT: sat
; EXPECT: (((f #b00000011) #b00000111))
; EXPECT: unsat
(set-logic QF_UFBV)
(declare-fun f ((_ BitVec 8)) (_ BitVec 8))
(declare-const x (_ BitVec 8))
(declare-const y (_ BitVec 8))
(push 1)
(assert (= (bvadd x #x01) (bvadd y #x01)))
(assert (not (= (f x) (f y))))
(check-sat)
(pop 1)
(assert (= (f #x03) #x07))
(assert (= x (bvsub y #x02)))
(assert (= y #x05))
(check-sat)
(get-value ((f #x03)))
(assert (not (= (f x) (bvadd (f #x03) #x00))))
(check-sat)
