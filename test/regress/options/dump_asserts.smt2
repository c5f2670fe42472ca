; COMMAND-LINE: --output=pre-asserts --output=post-asserts
; EXPECT: ;; pre-asserts start
; EXPECT: (set-logic QF_UF)
; EXPECT: (declare-sort U 0)
; EXPECT: (declare-fun f (U) U)
; EXPECT: (declare-fun a () U)
; EXPECT: (declare-fun b () U)
; EXPECT: (assert (= (f a) b))
; EXPECT: (assert (not (= a b)))
; EXPECT: (check-sat)
; EXPECT: ;; pre-asserts end
; EXPECT: ;; post-asserts start
; EXPECT: (set-logic QF_UF)
; EXPECT: (declare-sort U 0)
; EXPECT: (declare-fun f (U) U)
; EXPECT: (declare-fun a () U)
; EXPECT: (define-fun b () U (f a))
; EXPECT: (assert true)
; EXPECT: (assert (not (= a (f a))))
; EXPECT: (assert true)
; EXPECT: (check-sat)
; EXPECT: ;; post-asserts end
; EXPECT: sat
(set-logic QF_UF)
(declare-sort U 0)
(declare-fun f (U) U)
(declare-const a U)
(declare-const b U)
(assert (= (f a) b))
(assert (not (= a b)))
(check-sat)
