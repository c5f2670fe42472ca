; Models of bit-vector variables and values of compound terms.
; COMMAND-LINE: --produce-models
; EXPECT: sat
; EXPECT: ((x #b00000101) (y #b11111011) ((bvmul x y) #b11100111) ((concat x y) #b0000010111111011))
; EXPECT: (
; EXPECT: (define-fun x () (_ BitVec 8) #b00000101)
; EXPECT: (define-fun y () (_ BitVec 8) #b11111011)
; EXPECT: )
(set-logic QF_BV)
(declare-const x (_ BitVec 8))
(declare-const y (_ BitVec 8))
(assert (= (bvadd x y) #x00))
(assert (= ((_ extract 3 0) x) #x5))
(assert (bvult x #x10))
(check-sat)
(get-value (x y (bvmul x y) (concat x y)))
(get-model)
