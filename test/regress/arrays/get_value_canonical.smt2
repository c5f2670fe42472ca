; Array values are constant arrays in normal form: writes of non-default
; values at increasing indices over the constant array of the default.
; COMMAND-LINE: --produce-models
; EXPECT: sat
; EXPECT: ((a (store (store ((as const (Array I Bool)) false) (as @I_0 I) true) (as @I_2 I) true)) (b (store (store (store ((as const (Array I Bool)) false) (as @I_0 I) true) (as @I_1 I) true) (as @I_2 I) true)) (i (as @I_0 I)) (j (as @I_1 I)) (k (as @I_2 I)))
; EXPECT: (((select b j) true) ((select a k) true))
; EXPECT: (
; EXPECT: ; cardinality of I is 3
; EXPECT: ; rep: (as @I_0 I)
; EXPECT: ; rep: (as @I_1 I)
; EXPECT: ; rep: (as @I_2 I)
; EXPECT: (define-fun a () (Array I Bool) (store (store ((as const (Array I Bool)) false) (as @I_0 I) true) (as @I_2 I) true))
; EXPECT: (define-fun b () (Array I Bool) (store (store (store ((as const (Array I Bool)) false) (as @I_0 I) true) (as @I_1 I) true) (as @I_2 I) true))
; EXPECT: (define-fun i () I (as @I_0 I))
; EXPECT: (define-fun j () I (as @I_1 I))
; EXPECT: (define-fun k () I (as @I_2 I))
; EXPECT: )
(set-logic QF_AX)
(declare-sort I 0)
(declare-const a (Array I Bool))
(declare-const b (Array I Bool))
(declare-const i I)
(declare-const j I)
(declare-const k I)
(assert (select a i))
(assert (not (select a j)))
(assert (select a k))
(assert (not (= i k)))
(assert (= b (store a j true)))
(check-sat)
(get-value (a b i j k))
(get-value ((select b j) (select a k)))
(get-model)
