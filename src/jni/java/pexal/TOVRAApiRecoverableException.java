package pexal;

/** A call made in the wrong state; the solver stays usable. */
public class TOVRAApiRecoverableException extends TOVRAApiException
{
  private static final long serialVersionUID = 1L;

  public TOVRAApiRecoverableException(String message)
  {
    super(message);
  }
}
