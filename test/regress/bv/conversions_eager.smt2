; The conversions reduced in preprocessing.
; COMMAND-LINE: --eager-arith-bv-conv --incremental --produce-models
; EXPECT: unsat
; EXPECT: sat
; EXPECT: ((n 298) (x #b00101010))
(set-logic ALL)
(declare-const x (_ BitVec 8))
(declare-const n Int)
(assert (= ((_ int_to_bv 8) n) x))
(assert (> n 297))
(assert (< n 310))
(push 1)
(assert (distinct x #x2a #x2b #x2c #x2d #x2e #x2f #x30 #x31 #x32 #x33 #x34 #x35))
(check-sat)
(pop 1)
(assert (bvule x #x2a))
(check-sat)
(get-value (n x))
