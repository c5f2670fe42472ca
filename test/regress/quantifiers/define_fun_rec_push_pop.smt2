; EXPECT: unknown
; EXPECT: sat
; EXPECT: unknown
; A recursive definition is a universal: in force at its level, gone after
; the pop, and accepted again afterwards.
(set-logic UFLIA)
(set-option :incremental true)
(push 1)
(define-fun-rec len ((n Int)) Int (ite (<= n 0) 0 (+ 1 (len (- n 1)))))
(check-sat)
(pop 1)
(check-sat)
(define-fun-rec len ((n Int)) Int n)
(check-sat)
