; The conversions refined by the model values of their arguments.
; COMMAND-LINE: --model-based-arith-bv-conv --produce-models
; EXPECT: unsat
(set-logic ALL)
(declare-const x (_ BitVec 8))
(assert (> (ubv_to_int x) 200))
(assert (< (ubv_to_int (bvadd x #x01)) 100))
(assert (distinct x #xff))
(check-sat)
