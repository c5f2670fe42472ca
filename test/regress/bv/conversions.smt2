; Conversions between integers and bit-vectors, made exact at last call by
; their reductions to arithmetic over the bits.
; COMMAND-LINE: --incremental --produce-models
; EXPECT: sat
; EXPECT: ((x #b01111101) (n 62))
; EXPECT: unsat
; EXPECT: unsat
; EXPECT: sat
; EXPECT: unsat
(set-logic ALL)
(declare-const x (_ BitVec 8))
(declare-const a (_ BitVec 4))
(declare-const b (_ BitVec 4))
(declare-const n Int)
(push 1)
(assert (= (ubv_to_int x) (+ (* 2 n) 1)))
(assert (> n 60))
(assert (bvult x #x80))
(assert (= ((_ int_to_bv 4) n) #xe))
(check-sat)
(get-value (x n))
(assert (= ((_ int_to_bv 4) n) #x3))
(check-sat)
(pop 1)
(assert (= n (+ (ubv_to_int a) (ubv_to_int b))))
(push 1)
(assert (not (= (bvadd a b) ((_ int_to_bv 4) n))))
(check-sat)
(pop 1)
(assert (> n 25))
(check-sat)
(assert (> n 30))
(check-sat)
