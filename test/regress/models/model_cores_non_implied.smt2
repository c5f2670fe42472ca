; COMMAND-LINE: --simplification=none --model-cores=non-implied
; EXPECT: sat
; EXPECT: (
; EXPECT: ; cardinality of U is 3
; EXPECT: ; rep: (as @U_0 U)
; EXPECT: ; rep: (as @U_1 U)
; EXPECT: ; rep: (as @U_2 U)
; EXPECT: (define-fun d () U (as @U_1 U))
; EXPECT: (define-fun f ((_arg_1 U)) U (as @U_2 U))
; EXPECT: )
; The value of c is implied by the first assertion once f is known, so c is
; left out of the core; with --model-cores=simple it is shown. Without
; simplification no symbol is solved before the core is computed.
(set-logic QF_UF)
(set-option :produce-models true)
(declare-sort U 0)
(declare-const a U)
(declare-const c U)
(declare-const d U)
(declare-fun f (U) U)
(assert (= c (f a)))
(assert (not (= c d)))
(check-sat)
(get-model)
